; A DOS program that prints one line and never ends.
org 0x100
        mov ah, 0x40
        mov bx, 1
        mov cx, textlen
        mov dx, text
        int 0x21
forever:
        jmp forever
text    db 'hanging on', 13, 10
textlen equ $ - text
