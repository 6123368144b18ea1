; A DOS program that prints its command tail and the current drive and
; folder ("[tail] D:\FOLDER"), then exits with the number that its first
; argument gives (0 without one).
org 0x100
        mov ah, 0x40            ; '['
        mov bx, 1
        mov cx, 1
        mov dx, open
        int 0x21
        mov ah, 0x40
        xor cx, cx
        mov cl, [0x80]
        mov dx, 0x81
        int 0x21
        mov ah, 0x19
        int 0x21
        add al, 'A'
        mov [drive], al
        mov ah, 0x47
        xor dl, dl
        mov si, folder
        int 0x21
        mov di, folder          ; the length of the folder's name
.len:   cmp byte [di], 0
        je .got
        inc di
        jmp .len
.got:   mov word [di], 0x0a0d
        add di, 2
        mov ah, 0x40
        mov bx, 1
        mov cx, di
        sub cx, close
        mov dx, close
        int 0x21
        mov si, 0x81            ; the first argument as a number
        xor bx, bx
.skip:  lodsb
        cmp al, ' '
        je .skip
.digit: sub al, '0'
        cmp al, 9
        ja .done
        xor ah, ah
        imul bx, bx, 10
        add bx, ax
        lodsb
        jmp .digit
.done:  mov al, bl
        mov ah, 0x4c
        int 0x21
open    db '['
close   db '] '
drive   db 'C:\'
folder  times 70 db 0
