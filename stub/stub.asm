; The DOS side of the host bridge: one .COM image, installed under the DOS
; name of each program of the suite (CATADD$.EXE, MKLIST.EXE, ...). Started
; from a Telix script inside DOSBox, it asks the host bridge to run the host
; program of its own name and stands in for it: the program's output goes to
; DOS standard output and standard error as it arrives, standard input goes
; to the program, and the program's exit code becomes the errorlevel.
;
; The bridge is found through the variable OMBRIX_BRIDGE, the DOS folder of
; its mailbox (ombrix-dosbox mounts it and sets the variable). A call is
; named by eight hex digits, ID, chosen here, and uses these files there:
;
;   ID.NEW  the request while it is written; created only when no file of
;           that name exists, so two calls never share an ID
;   ID.REQ  the request, complete (renamed from ID.NEW):
;           "OMB1", the program path (ASCIIZ), the current drive and folder
;           ("C:\TELIX", ASCIIZ), the command tail (its length byte and its
;           bytes), the environment block (up to and with its closing zero)
;   ID.STB  records from here to the bridge, appended
;   ID.ANS  records from the bridge to here, appended by the bridge
;
; A record is a kind byte, a 16-bit length (low byte first) and that many
; bytes. A reader takes only whole records and keeps the offset that it has
; taken, so a record caught half-written is read again, whole, later.
;   to the bridge:   'I' input bytes, 'Z' end of input, 'P' still here,
;                    'C' break the program off (Ctrl-C), 'Q' the exit code
;                    arrived: the call is over
;   from the bridge: 'O' output, 'E' error output, 'P' still here,
;                    'X' the exit code (one byte)
;
; Host-made files are opened by their exact names only: DOSBox caches the
; listing of a mounted folder, so a directory search could miss them.
; Every poll reopens ID.ANS and seeks to the offset taken, which shows what
; the bridge appended meanwhile. Polls follow the BIOS tick (about 55 ms).
;
; When the bridge never takes the request, the call withdraws it and ends
; with errorlevel 255; when the bridge falls silent mid-call, or output
; cannot be written (a full disk under "> PUSH.LST"), the call ends the
; same way. The bridge removes a call's files once it is over, or once
; this side falls silent.

        cpu     8086
        org     100h

TICKS_WAIT      equ     55      ; about 3 s: no bridge took the request
TICKS_SILENT    equ     91      ; about 5 s: the bridge fell silent
TICKS_PULSE     equ     9       ; about 0.5 s between signs of life
ANS_ROOM        equ     4096    ; bytes of ID.ANS read at one poll
IN_ROOM         equ     1024    ; bytes of input sent in one record
PREFIX_MOST     equ     64      ; longest mailbox folder
LINE_MOST       equ     253     ; longest typed line, before its CR LF

start:
        cld
        ; DOS does not clear what follows the image: start from zeros.
        mov     di, bss_start
        mov     cx, bss_end - bss_start
        xor     al, al
        rep     stosb
        mov     ax, [2Ch]
        mov     [envseg], ax

        ; Walk the environment: find OMBRIX_BRIDGE= and the end of the
        ; block, after which DOS places the program path.
        mov     es, ax
        xor     di, di
.var:   cmp     byte [es:di], 0
        je      .envend
        mov     si, bridgevar
        mov     bx, di
        mov     cx, bridgevar_len
        repe    cmpsb
        jne     .skip
        mov     [prefixoff], di         ; the value, in the environment
.skip:  mov     di, bx
        mov     cx, 0FFFFh
        xor     al, al
        repne   scasb                   ; past this string's zero
        jmp     .var
.envend:
        lea     ax, [di+1]
        mov     [envlen], ax
        add     di, 3                   ; past the zero and the string count
        mov     [pathoff], di
        push    ds
        pop     es

        call    pickstream
        call    readcwd

        ; IOCTL: is standard input the console?
        mov     ax, 4400h
        xor     bx, bx
        int     21h
        jc      .notcon
        and     dx, 81h
        cmp     dx, 81h
        jne     .notcon
        mov     byte [console], 1
.notcon:
        mov     ax, 2523h               ; DOS puts the old handler back at the end
        mov     dx, onbreak
        int     21h

        call    makeprefix
        jc      nobridge
        call    sendrequest
        jc      nobridge

        call    now
        mov     [tstart], ax
        mov     [tpulse], ax
        mov     [talive], ax

poll:
        cmp     byte [full], 0
        jne     .noidle
        call    waittick
.noidle:
        call    readanswers
        cmp     byte [gotexit], 0
        jne     finish
        call    now
        cmp     byte [seenans], 0
        jne     .alive
        ; No answer file yet: the bridge has not taken the request.
        sub     ax, [tstart]
        cmp     ax, TICKS_WAIT
        jb      .input
        cmp     byte [taken], 0
        jne     .taken
        mov     si, ext_req
        call    setext
        mov     ah, 41h
        mov     dx, namebuf
        int     21h
        jnc     nobridge                ; withdrawn: nobody had taken it
        mov     byte [taken], 1         ; taken: the answer file comes soon
        jmp     .input
.taken: cmp     ax, TICKS_SILENT
        jb      .input
        jmp     lost
.alive: sub     ax, [talive]
        cmp     ax, TICKS_SILENT
        jb      .input
        jmp     lost
.input:
        call    pumpinput
        cmp     byte [broken], 0
        je      .pulse
        cmp     byte [breaksent], 0
        jne     .pulse
        mov     byte [breaksent], 1
        mov     al, 'C'
        xor     cx, cx
        call    sendrecord
.pulse: call    now
        mov     bx, ax
        sub     ax, [tpulse]
        cmp     ax, TICKS_PULSE
        jb      poll
        mov     [tpulse], bx
        mov     al, 'P'
        xor     cx, cx
        call    sendrecord
        jmp     poll

finish:
        mov     al, 'Q'
        xor     cx, cx
        call    sendrecord
        mov     al, [exitcode]
        cmp     byte [lostout], 0
        je      .code
        mov     al, 255
.code:
        mov     ah, 4Ch
        int     21h

nobridge:
        call    cleanup
        mov     dx, msg_none
        mov     cx, msg_none_len
        jmp     fail
lost:
        call    cleanup
        mov     dx, msg_lost
        mov     cx, msg_lost_len
fail:
        mov     bx, [msgstream]
        mov     ah, 40h
        int     21h
        mov     ax, 4CFFh
        int     21h

; Removes what this call left in the mailbox (what is gone already, or was
; never made, fails quietly).
cleanup:
        cmp     byte [named], 0
        je      .done
        mov     si, ext_new
        call    delete
        mov     si, ext_stb
        call    delete
        mov     si, ext_ans
        call    delete
.done:  ret

; Deletes ID plus the extension at SI.
delete:
        call    setext
        mov     ah, 41h
        mov     dx, namebuf
        int     21h
        ret

; Messages of the stub go where the program's own messages go: standard
; output, but standard error for MKLIST, whose standard output is a file.
pickstream:
        push    ds
        mov     si, [pathoff]
        mov     ds, [envseg]
        mov     bx, si
.find:  lodsb
        test    al, al
        jz      .found
        cmp     al, '\'
        je      .cut
        cmp     al, '/'
        je      .cut
        cmp     al, ':'
        jne     .find
.cut:   mov     bx, si
        jmp     .find
.found: mov     si, bx                  ; the base name
        mov     di, name_mklist
        mov     cx, 6
.cmp:   lodsb
        cmp     al, 'a'
        jb      .up
        cmp     al, 'z'
        ja      .up
        sub     al, 'a'-'A'
.up:    cmp     al, [es:di]
        jne     .other
        inc     di
        loop    .cmp
        lodsb
        cmp     al, '.'
        je      .mk
        test    al, al
        jne     .other
.mk:    pop     ds
        mov     word [msgstream], 2
        ret
.other: pop     ds
        ret

; The current drive and folder, as "C:\TELIX", into cwdbuf.
readcwd:
        mov     ah, 19h
        int     21h
        add     al, 'A'
        mov     [cwdbuf], al
        mov     word [cwdbuf+1], '\' << 8 | ':'
        mov     ah, 47h
        xor     dl, dl
        mov     si, cwdbuf+3
        int     21h
        jnc     .ok
        mov     byte [cwdbuf+3], 0
.ok:    ret

; Copies the mailbox folder into namebuf and adds a backslash; sets
; nameend. Carry when the variable is unset, empty or too long.
makeprefix:
        mov     si, [prefixoff]
        test    si, si
        jz      .bad
        push    ds
        mov     ds, [envseg]
        mov     di, namebuf
        mov     cx, PREFIX_MOST
.copy:  lodsb
        test    al, al
        jz      .end
        stosb
        loop    .copy
        pop     ds
.bad:   stc
        ret
.end:   pop     ds
        cmp     di, namebuf
        je      .bad
        cmp     byte [di-1], '\'
        je      .slash
        mov     al, '\'
        stosb
.slash: mov     [nameend], di
        clc
        ret

; Picks the call's ID from the tick count, writes the request as ID.NEW
; and renames it to ID.REQ once it is whole, after making ID.STB. Carry
; when the mailbox cannot be written.
sendrequest:
        push    es
        mov     ax, 40h
        mov     es, ax
        mov     ax, [es:6Ch]
        mov     dx, [es:6Eh]
        pop     es
        mov     [idlo], ax
        mov     [idhi], dx
        mov     byte [tries], 100
.try:   call    writeid
        mov     byte [named], 1
        mov     si, ext_new
        call    setext
        mov     ah, 5Bh                 ; create only when absent
        xor     cx, cx
        mov     dx, namebuf
        int     21h
        jnc     .made
        cmp     ax, 50h                 ; exists: take the next ID
        jne     .fail
        add     word [idlo], 1
        adc     word [idhi], 0
        dec     byte [tries]
        jnz     .try
.fail:  mov     byte [named], 0
        stc
        ret
.made:  mov     bx, ax
        mov     dx, magic
        mov     cx, 4
        call    write
        jc      .bad
        push    ds                      ; the program path
        mov     ds, [cs:envseg]
        mov     dx, [cs:pathoff]
        mov     di, dx
        call    zlength
        call    write
        pop     ds
        jc      .bad
        mov     dx, cwdbuf
        mov     di, dx
        call    zlength
        call    write
        jc      .bad
        mov     dx, 80h                 ; the command tail
        mov     cl, [80h]
        xor     ch, ch
        inc     cx
        call    write
        jc      .bad
        push    ds                      ; the environment
        mov     ds, [cs:envseg]
        xor     dx, dx
        mov     cx, [cs:envlen]
        call    write
        pop     ds
        jc      .bad
        mov     ah, 3Eh
        int     21h
        jc      .gone
        mov     si, ext_stb
        call    setext
        mov     ah, 3Ch
        xor     cx, cx
        mov     dx, namebuf
        int     21h
        jc      .gone
        mov     bx, ax
        mov     ah, 3Eh
        int     21h
        mov     si, ext_new             ; ID.NEW becomes ID.REQ
        call    setext
        mov     si, namebuf
        mov     di, name2buf
        mov     cx, nameroom
        rep     movsb
        mov     si, ext_req
        mov     di, [nameend]
        sub     di, namebuf - name2buf
        add     di, 9
        movsw
        movsb
        mov     ah, 56h
        mov     dx, namebuf
        mov     di, name2buf
        int     21h
        jc      .gone
        clc
        ret
.bad:   mov     ah, 3Eh
        int     21h
.gone:  call    cleanup
        mov     byte [named], 0
        stc
        ret

; CX = length of the ASCIIZ string at DS:DI, its zero included.
zlength:
        push    es
        push    ds
        pop     es
        mov     cx, 0FFFFh
        xor     al, al
        repne   scasb
        not     cx
        pop     es
        ret

; Writes CX bytes at DS:DX to handle BX; carry when not all were written.
write:
        mov     ah, 40h
        push    cx
        int     21h
        pop     cx
        jc      .out
        cmp     ax, cx
        jne     .short
        clc
.out:   ret
.short: stc
        ret

; The ID as eight hex digits and a point at nameend.
writeid:
        mov     di, [nameend]
        mov     dx, [idhi]
        call    hexword
        mov     dx, [idlo]
        call    hexword
        mov     al, '.'
        stosb
        ret
hexword:
        mov     cx, 4
.digit: push    cx
        mov     cl, 4
        rol     dx, cl
        pop     cx
        mov     al, dl
        and     al, 0Fh
        add     al, '0'
        cmp     al, '9'
        jbe     .put
        add     al, 'A'-'0'-10
.put:   stosb
        loop    .digit
        ret

; Puts the three-letter extension at SI (with its zero) after "ID.".
setext:
        mov     di, [nameend]
        add     di, 9
        movsw
        movsw
        ret

; AX = a count of BIOS ticks that only goes forward: the BIOS count starts
; again from 0 at midnight, and a step back counts as one tick.
now:
        push    es
        push    bx
        mov     ax, 40h
        mov     es, ax
        mov     ax, [es:6Ch]
        mov     bx, ax
        sub     ax, [lasttick]
        mov     [lasttick], bx
        cmp     ax, 8000h
        jb      .add
        mov     ax, 1
.add:   add     [ticks], ax
        mov     ax, [ticks]
        pop     bx
        pop     es
        ret

; Waits for the next BIOS tick, idle.
waittick:
        call    now
        mov     bx, ax
.wait:  sti
        hlt
        call    now
        cmp     ax, bx
        je      .wait
        ret

; Reads what ID.ANS holds past the offset taken and acts on each whole
; record: output, error output, the exit code. Sets seenans, talive, full.
readanswers:
        mov     byte [full], 0
        mov     si, ext_ans
        call    setext
        mov     ax, 3D00h
        mov     dx, namebuf
        int     21h
        jc      .none
        mov     byte [seenans], 1
        mov     bx, ax
        mov     ax, 4200h
        mov     dx, [ansoff]
        mov     cx, [ansoff+2]
        int     21h
        jc      .close
        mov     ah, 3Fh
        mov     cx, ANS_ROOM
        mov     dx, ansbuf
        int     21h
        jnc     .read
        xor     ax, ax
.read:  mov     [got], ax
        cmp     ax, ANS_ROOM
        jne     .close
        mov     byte [full], 1
.close: mov     ah, 3Eh
        int     21h
        mov     si, ansbuf
.record:
        mov     ax, [got]
        cmp     ax, 3
        jb      .none
        mov     cx, [si+1]
        sub     ax, 3
        cmp     ax, cx
        jb      .none
        sub     ax, cx
        mov     [got], ax
        push    cx
        call    now
        mov     [talive], ax
        pop     cx
        mov     al, [si]
        lea     dx, [si+3]
        add     si, 3
        add     si, cx
        add     [ansoff], cx
        adc     word [ansoff+2], 0
        add     word [ansoff], 3
        adc     word [ansoff+2], 0
        mov     bx, 1
        cmp     al, 'O'
        je      .out
        mov     bx, 2
        cmp     al, 'E'
        je      .out
        cmp     al, 'X'
        jne     .record
        mov     bx, dx
        mov     al, [bx]
        mov     [exitcode], al
        mov     byte [gotexit], 1
.none:  ret
.out:   jcxz    .record
        push    si
        mov     ah, 40h
        int     21h
        pop     si
        jc      .lost
        cmp     ax, cx
        je      .record
.lost:  mov     byte [lostout], 1       ; a full disk, say: the call fails
        jmp     .record

; Passes standard input on: from a file or a device other than the console
; the next piece, and the end of the input once.
pumpinput:
        cmp     byte [inputdone], 0
        jne     .done
        cmp     byte [console], 0
        jne     pumpkeys
        mov     ah, 3Fh
        xor     bx, bx
        mov     cx, IN_ROOM
        mov     dx, recbuf+3
        int     21h
        jc      .end
        test    ax, ax
        jz      .end
        mov     cx, ax
        mov     al, 'I'
        jmp     sendrecord
.end:   mov     byte [inputdone], 1
        mov     al, 'Z'
        xor     cx, cx
        jmp     sendrecord
.done:  ret

; From the console, keys are taken as they come and the line is edited here
; (BACKSPACE rubs out, ENTER ends it), as DOS's line input does, so that the
; polls go on while the user types. The line is kept at recbuf+3 and goes to
; the bridge with its CR LF. Ctrl-C asks for a break.
pumpkeys:
        mov     ah, 0Bh
        int     21h
        test    al, al
        jz      .done
        mov     ah, 07h                 ; the key, without echo
        int     21h
        test    al, al
        jnz     .key
        mov     ah, 07h                 ; an extended key: dropped
        int     21h
        jmp     pumpkeys
.key:   mov     bx, [linelen]
        cmp     al, 3
        je      .break
        cmp     al, 8
        je      .rubout
        cmp     al, 13
        je      .enter
        cmp     bx, LINE_MOST           ; a full line takes no more
        jae     pumpkeys
        mov     [recbuf+3+bx], al
        inc     word [linelen]
        mov     [keybuf], al
        mov     dx, keybuf
        mov     cx, 1
        call    echo
        jmp     pumpkeys
.break: mov     byte [broken], 1
        jmp     pumpkeys
.rubout:
        test    bx, bx
        jz      pumpkeys
        dec     word [linelen]
        mov     dx, rubout
        mov     cx, 3
        call    echo
        jmp     pumpkeys
.enter: mov     word [recbuf+3+bx], 0A0Dh
        add     bx, 2
        push    bx
        mov     word [linelen], 0
        mov     dx, crlf
        mov     cx, 2
        call    echo
        pop     cx
        mov     al, 'I'
        call    sendrecord
        jmp     pumpkeys
.done:  ret

; Shows CX bytes at DX on the console (standard error, which DOS never
; redirects).
echo:
        mov     ah, 40h
        mov     bx, 2
        int     21h
        ret

; Ctrl-C or Ctrl-Break: the call asks the bridge to break the program off
; rather than DOS ending the stub.
onbreak:
        mov     byte [cs:broken], 1
        iret

; Appends the record of kind AL with the CX bytes at recbuf+3 to ID.STB.
; A bridge that has removed the file meanwhile is seen gone by its silence.
sendrecord:
        mov     [recbuf], al
        mov     [recbuf+1], cx
        push    cx
        mov     si, ext_stb
        call    setext
        mov     ax, 3D01h
        mov     dx, namebuf
        int     21h
        pop     cx
        jc      .out
        mov     bx, ax
        push    cx
        mov     ax, 4202h
        xor     cx, cx
        xor     dx, dx
        int     21h
        pop     cx
        add     cx, 3
        mov     dx, recbuf
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
.out:   ret

bridgevar       db      'OMBRIX_BRIDGE='
bridgevar_len   equ     $ - bridgevar
name_mklist     db      'MKLIST'
magic           db      'OMB1'
ext_new         db      'NEW', 0
ext_req         db      'REQ', 0
ext_stb         db      'STB', 0
ext_ans         db      'ANS', 0
msg_none        db      'The host bridge is not running: start DOSBox with ombrix-dosbox.', 13, 10
msg_none_len    equ     $ - msg_none
msg_lost        db      'The host bridge stopped answering: the program', 39, 's outcome is unknown.', 13, 10
msg_lost_len    equ     $ - msg_lost
msgstream       dw      1
rubout          db      8, ' ', 8
crlf            db      13, 10

        section .bss
bss_start:
envseg          resw    1
envlen          resw    1
pathoff         resw    1
prefixoff       resw    1
nameend         resw    1
idlo            resw    1
idhi            resw    1
tries           resb    1
named           resb    1
console         resb    1
seenans         resb    1
taken           resb    1
full            resb    1
gotexit         resb    1
exitcode        resb    1
inputdone       resb    1
broken          resb    1
breaksent       resb    1
lostout         resb    1
keybuf          resb    1
linelen         resw    1
lasttick        resw    1
ticks           resw    1
tstart          resw    1
tpulse          resw    1
talive          resw    1
got             resw    1
ansoff          resd    1
nameroom        equ     PREFIX_MOST + 16
namebuf         resb    nameroom
name2buf        resb    nameroom
cwdbuf          resb    3 + 64 + 1
recbuf          resb    3 + IN_ROOM
ansbuf          resb    ANS_ROOM
bss_end:
