#pragma once

// The small guides and the certificate built on them print only the body of each page (item rows,
// a closing row of "*" and the observation) and let one of the host form's data blocks print the
// foot of every page. One routine driven by an entry per layout.

#include "printing/sales/ChamadaCertificado.h"

// How the body observation is printed.
enum class ObservacaoCorpo {
    LinhasMemo, // the memo's lines after "OBS : "
    Pedacos, // up to three pieces of 126 characters
};

// The consignee handed over to the form.
enum class ConsignatarioCorpo {
    PrimeiraLinha, // CONSIGNATARIO of the first record
    EditAparado, // edit_consignatario trimmed when not blank, else the first record's
    EditDigitado, // edit_consignatario as typed when not blank, else the first record's
};

struct LayoutCorpo {
    int primeiraLinha;
    int linhasPagina; // item lines of a page
    int linhasFecho; // the closing row prints while fewer lines than these are used
    struct {
        int descricao, peso, quantidade, natureza;
    } coluna;
    int larguraQuantidade;
    int colunaFecho;
    int asteriscos;
    ConsignatarioCorpo consignatario;
    // The data block of a page; `simples`, when set, replaces it when the company prints
    // certificate data (IMPRIME_DADOS_CERTIFICADO 1) and adds no freight (SOMA_FRETE_NOTA 0).
    void (*rodape)(ICertificadoInspecao& form);
    void (*simples)(ICertificadoInspecao& form) = nullptr;
    ObservacaoCorpo observacao = ObservacaoCorpo::LinhasMemo;
    // The order's certificate observation joined to the memo's text before its lines are printed.
    bool observacaoDoPedido = false;
    // "CONTINUA..." on a continued page and "FINALIZADO   " after ten or more items, at this column.
    int colunaMarcas = 0;
    // Under "METODO_C" the body moves this many columns (the data block keeps its own).
    int deslocamentoMetodoC = 0;
    const char* tagCarimbo = ""; // of the stamping select
};

extern const LayoutCorpo kGuiaMirvelo;
extern const LayoutCorpo kGuiaDravo;
extern const LayoutCorpo kGuiaMendraxa;
extern const LayoutCorpo kCertificadoMendraxa;

void ImprimeCorpo(ChamadaCertificado& chamada, const LayoutCorpo& layout);
