#pragma once

// The certificate and the guide of a standalone invoice: the product lines typed into the
// standalone form, a closing row of "*", the observation in lines of 126 characters padded with
// "X" down to the end of the product area, and a data block of the layout's own from the form's
// edits. One routine driven by an entry per layout.

#include "printing/sales/ChamadaCertificado.h"

// The page totals of the block being printed.
struct TotaisAvulso {
    double peso = 0;
    double volume = 0;
};

struct LayoutAvulso {
    int primeiraLinha;
    int linhasItens; // product lines of a page
    int linhasObservacao; // the observation and fill lines end where this many lines are used
    struct {
        int descricao, peso, volume, natureza;
    } coluna;
    int larguraVolume;
    int colunaFecho; // of the "*" row and of the observation lines
    int asteriscos;
    const char* rotuloObservacao; // put in front of a non-empty observation
    // "CONTINUA..." at the last product line when the observation goes on to a new page; 0: none.
    int colunaContinua;
    // A page filled by the products breaks also when the memo is empty (else only with a memo).
    bool quebraSemObservacao;
    // The data block of the page; `comCidade` is false in the block of the page that the products
    // filled when the observation follows on the next one.
    void (*bloco)(ICertificadoInspecaoAvulsa& form, const TotaisAvulso& totais, bool comCidade);
};

extern const LayoutAvulso kCertificadoAvulsoOstravel;
extern const LayoutAvulso kGuiaAvulsaOstravel;

void ImprimeAvulso(ChamadaCertificado& chamada, const LayoutAvulso& layout);
