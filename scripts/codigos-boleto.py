#!/usr/bin/env python3
"""Writes the codes of the slip benchmark: 100,000 lines ended by CR LF, the same on every run.
Bank-slip bar codes (44) and typed lines (47) of banks 1, 33, 237 and 341, collection codes of
bills and taxes (44, check digits by modulo 10 and 11), and one line in ten malformed: a wrong
digit, a wrong length, a letter or an empty line. Usage: codigos-boleto.py OUTPUT"""

import sys

LINHAS = 100000
BANCOS = ("001", "033", "237", "341")


def mod10(s):
    total, peso = 0, 2
    for c in reversed(s):
        p = int(c) * peso
        total += p // 10 + p % 10
        peso = 3 - peso
    r = total % 10
    return 0 if r == 0 else 10 - r


def mod11(s):
    total, peso = 0, 2
    for c in reversed(s):
        total += int(c) * peso
        peso = 2 if peso == 9 else peso + 1
    r = total % 11
    return 0 if r in (0, 1) else 11 - r


def dv_boleto(s43):
    total, peso = 0, 2
    for c in reversed(s43):
        total += int(c) * peso
        peso = 2 if peso == 9 else peso + 1
    r = total % 11
    return 1 if r in (0, 1, 10) else 11 - r


def boleto(n):
    banco = BANCOS[n % len(BANCOS)]
    fator = "%04d" % (1000 + n % 8000)
    valor = "%010d" % (100 + (n * 7919) % 9999900)
    livre = ("%025d" % (n * 104729 % 10**25))
    base = banco + "9"
    resto = fator + valor + livre
    dv = dv_boleto(base + resto)
    barra = base + str(dv) + resto
    c1 = base + livre[:5]
    c2 = livre[5:15]
    c3 = livre[15:]
    linha = c1 + str(mod10(c1)) + c2 + str(mod10(c2)) + c3 + str(mod10(c3)) + str(dv) + fator + valor
    return barra, linha


def arrecadacao(n):
    segmento = "6" if n % 2 else "2"
    identificador = "6" if n % 3 else "8"
    valor = "%011d" % (500 + (n * 31) % 999999)
    empresa = "%08d" % (n % 99999999) if segmento == "6" else "%04d" % (n % 9999)
    data = "2025%02d%02d" % (1 + n % 12, 1 + n % 28)
    inicio = segmento + identificador
    resto = valor + empresa + data
    resto += "%0*d" % (40 - len(resto), n % 10**(40 - len(resto)))
    f = mod10 if identificador in "67" else mod11
    codigo = "8" + inicio
    return codigo + str(f(codigo + resto)) + resto


def estraga(linha, n):
    tipo = n % 4
    if tipo == 0:
        i = 10 + n % 30
        return linha[:i] + str((int(linha[i]) + 1) % 10) + linha[i + 1:]
    if tipo == 1:
        return linha[:-1]
    if tipo == 2:
        return linha[:20] + "X" + linha[21:]
    return ""


def main():
    saida = []
    for n in range(LINHAS):
        tipo = n % 3
        if tipo == 2:
            linha = arrecadacao(n)
        else:
            barra, digitavel = boleto(n)
            linha = barra if tipo == 0 else digitavel
        if n % 10 == 9:
            linha = estraga(linha, n // 10)
        saida.append(linha)
    with open(sys.argv[1], "w", newline="") as f:
        f.write("\r\n".join(saida) + "\r\n")


if __name__ == "__main__":
    main()
