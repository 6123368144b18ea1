; KEYS.COM, for the tests: puts the keys of its command tail into the BIOS
; keyboard buffer, as if typed, for the next program to read. "~" stands
; for ENTER, "^" for BACKSPACE, "!" for Ctrl-C; the blank after the name is
; passed over. The buffer holds 15 keys.
        cpu     8086
        org     100h

        mov     si, 81h
        mov     dl, [80h]
        xor     dh, dh
        test    dx, dx
        jz      .done
        cmp     byte [si], ' '
        jne     .next
        inc     si
        dec     dx
.next:  test    dx, dx
        jz      .done
        lodsb
        dec     dx
        mov     cx, 1C0Dh               ; ENTER
        cmp     al, '~'
        je      .put
        mov     cx, 0E08h               ; BACKSPACE
        cmp     al, '^'
        je      .put
        mov     cx, 2E03h               ; Ctrl-C
        cmp     al, '!'
        je      .put
        xor     ch, ch
        mov     cl, al
.put:   mov     ah, 05h
        push    dx
        int     16h
        pop     dx
        jmp     .next
.done:  mov     ax, 4C00h
        int     21h
