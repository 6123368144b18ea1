; A stand-in for Telix's script compiler, as a DOS .EXE: "CS X.SLT" copies
; X.SLT to X.SLC, prints one line and exits with 0. A script whose text
; begins with FAIL is refused: no X.SLC, a line, exit code 3. A script that
; cannot be read gives exit code 2; no argument gives 1.
bits 16

section header start=0 vstart=0
        db 'MZ'
        dw (imagesize + 32) % 512         ; bytes in the last page
        dw (imagesize + 32 + 511) / 512   ; pages
        dw 0                              ; relocations
        dw 2                              ; header paragraphs
        dw 0x1000                         ; extra paragraphs needed
        dw 0x1000                         ; extra paragraphs wanted
        dw 0                              ; SS, from the image
        dw 0xfffe                         ; SP
        dw 0                              ; checksum
        dw 0                              ; IP
        dw 0                              ; CS, from the image
        dw 0x1c                           ; relocation table
        dw 0                              ; overlay
        times 32 - ($ - $$) db 0

section code follows=header vstart=0
start:
        push cs
        pop ds                  ; DS: our data; ES stays on the PSP
        mov si, 0x81
        xor cx, cx
        mov cl, [es:0x80]
        mov di, name
.skip:  jcxz .named
        mov al, [es:si]
        cmp al, ' '
        jne .copy
        inc si
        dec cx
        jmp .skip
.copy:  jcxz .named
        mov al, [es:si]
        cmp al, ' '
        je .named
        cmp al, 13
        je .named
        mov [di], al
        inc di
        inc si
        dec cx
        jmp .copy
.named: mov byte [di], 0
        mov [nameend], di
        cmp di, name
        jne .open
        mov dx, usage
        mov cx, usagelen
        mov al, 1
        jmp finish

.open:  mov ax, 0x3d00
        mov dx, name
        int 0x21
        jnc .read
        mov dx, noread
        mov cx, noreadlen
        mov al, 2
        jmp finishname
.read:  mov bx, ax
        mov ah, 0x3f
        mov cx, 0x8000
        mov dx, buffer
        int 0x21
        mov [size], ax
        mov ah, 0x3e
        int 0x21
        cmp word [size], 4
        jb .write
        cmp word [buffer], 'FA'
        jne .write
        cmp word [buffer + 2], 'IL'
        jne .write
        mov dx, refused
        mov cx, refusedlen
        mov al, 3
        jmp finishname

.write: mov si, [nameend]       ; X.SLT becomes X.SLC; X becomes X.SLC
.back:  dec si
        cmp si, name
        jb .append
        cmp byte [si], '.'
        jne .back
        jmp .ext
.append:
        mov si, [nameend]
        mov byte [si], '.'
.ext:   mov word [si + 1], 'SL'
        mov byte [si + 3], 'C'
        mov byte [si + 4], 0
        mov ah, 0x3c
        xor cx, cx
        mov dx, name
        int 0x21
        jc .fail
        mov bx, ax
        mov ah, 0x40
        mov cx, [size]
        mov dx, buffer
        int 0x21
        mov ah, 0x3e
        int 0x21
        mov dx, made
        mov cx, madelen
        xor al, al
        jmp finishname
.fail:  mov dx, nowrite
        mov cx, nowritelen
        mov al, 2
        jmp finishname

; Prints the text at DX (CX bytes), then the script's name and a line end,
; and exits with AL.
finishname:
        push ax
        call write
        mov dx, name
        mov cx, [nameend]
        sub cx, name
        call write
        mov dx, crlf
        mov cx, 2
        call write
        pop ax
        mov ah, 0x4c
        int 0x21
; Prints the text at DX (CX bytes) and exits with AL.
finish:
        push ax
        call write
        pop ax
        mov ah, 0x4c
        int 0x21
write:  mov ah, 0x40
        mov bx, 1
        int 0x21
        ret

usage   db 'To run: CS <script>', 13, 10
usagelen equ $ - usage
noread  db 'CS: cannot read '
noreadlen equ $ - noread
nowrite db 'CS: cannot write the compiled '
nowritelen equ $ - nowrite
refused db 'CS: errors in '
refusedlen equ $ - refused
made    db 'CS: compiled '
madelen equ $ - made
crlf    db 13, 10
imagesize equ $ - $$

section bss nobits vfollows=code
nameend resw 1
size    resw 1
name    resb 132
buffer  resb 0x8000
