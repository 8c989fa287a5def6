/*
 * Builds on the base fixture by adding supplier data, nine banks and their payment kinds to the
 * scripted world, then drives the modality form on a chosen paying bank. SetUp runs first, so the
 * rows exist by the time a form is opened. naModalidade nests the modality form's steps inside the
 * title's and hands both forms to the test, then cancels, so what a test types is dropped unless
 * the test saves it. The static helpers turn a layout or tab into the bank code and the control
 * that those steps need.
 */
#pragma once

// The fixture of the bank-layout tests: the banks of every layout and the kinds the views hold for
// the database-list banks, and a new or stored modality opened on a paying bank.

#include "payables/modality/AbasLeiaute.h"
#include "payables/modality/TiposModalidade.h"
#include "payables/modality/tests/ModalidadeTeste.h"

namespace modalidade_teste {

using modalidade::Leiaute;
using modalidade::Pagina;

class LeiautesTeste : public modalidade_teste::ModalidadeTeste {
protected:
    void SetUp() override
    {
        // The base puts mundo on the server before the rows below are added. They still count
        // because mundo is read when a statement is answered, which is also why tests can change
        // it later.
        ModalidadeTeste::SetUp();
        mundo.titulo.insert(
            QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("TRANSPORTES SERRA LTDA"));
        mundo.titulo.insert(QStringLiteral("TIPO_PESSOA_FORNECEDOR"), QStringLiteral("J"));
        mundo.titulo.insert(QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("44555666000177"));
        const std::pair<int, const char*> bancos[]
            = { { 33, "BANCO SANTANDER S.A." }, { 356, "BANCO REAL S.A." }, { 409, "UNIBANCO S.A." },
                  { 745, "BANCO CITIBANK S.A." }, { 41, "BANRISUL S.A." }, { 422, "BANCO SAFRA S.A." },
                  { 637, "BANCO SOFISA S.A." }, { 748, "BANCO SICREDI S.A." }, { 756, "BANCOOB S.A." } };
        for (const auto& [codigo, nome] : bancos)
            mundo.bancos.insert(codigo, { QString::fromLatin1(nome), QStringLiteral("CNAB 240") });
        // The kinds the views hold for the database-list banks: a few of each group and one of none.
        const std::pair<int, std::vector<std::pair<const char*, const char*>>> tipos[] = {
            { 748,
                { { "01", "Crédito em Conta Sicredi" }, { "03", "DOC" }, { "41", "TED Outra Titularidade" },
                    { "11", "Contas com Código de Barras" }, { "16", "DARF Normal" }, { "17", "GPS" },
                    { "18", "DARF Simples" }, { "30", "Títulos Sicredi" }, { "99", "Outros" } } },
            { 41, { { "01", "Crédito em Conta" }, { "03", "DOC" }, { "45", "Transferências via PIX" } } },
            { 756,
                { { "01", "Crédito em Conta" }, { "03", "DOC" }, { "41", "TED" }, { "30", "Títulos Sicoob" },
                    { "16", "DARF Normal" }, { "17", "GPS" } } },
            { 637,
                { { "11", "Contas com Código de Barras" }, { "45", "PIX Transferência" },
                    { "47", "PIX QR-Code" } } },
            { 422,
                { { "CC", "Crédito em Conta" }, { "DOC", "DOC" }, { "TED", "TED" }, { "CHQ", "Cheque" },
                    { "COB", "Cobrança" }, { "C", "Código de uma letra" } } },
        };
        // Flattens the table into one row per kind, so bank 748 gives nine rows and bank 41 gives
        // three. The texts go through fromUtf8 because they carry accents, which fromLatin1 would
        // split into two characters.
        for (const auto& [banco, linhas] : tipos)
            for (const auto& [codigo, texto] : linhas)
                mundo.visoesPagto[QStringLiteral("v_descricao_modalidade_pagto")].push_back(
                    { { "modalidade_pagamento", codigo },
                        { "descricao_modalidade", QString::fromUtf8(texto) }, { "codigo_banco", banco },
                        { "tipo", "C" }, { "eviar_observacao", "N" } });
    }

    using Jogada = std::function<void(TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade&)>;

    // A modality on the paying bank: a new one, or the title's first stored one.
    void naModalidade(int banco, const Jogada& play, bool nova = true)
    {
        // The list lives for the length of one call, so two calls in a test start from separate
        // forms and share just mundo, host and the log.
        TF_Titulo_Pagar lista(nullptr);
        abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
            host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
                auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
                // Moving the focus off DBEdit2 is what makes the form take the typed bank and
                // choose its tab. For a stored modality banco is not used: the bank comes from the
                // stored row.
                if (nova) {
                    ui::person::fill(m.DBEdit2, QString::number(banco));
                    ui::person::focus(m.DBEdit1);
                }
                play(t, m);
                m.MainTable->Cancel();
                m.Close();
            });
            // The click shows the form and runs the handler above, so the handler has to be
            // registered first.
            ui::person::click(nova ? t.SpeedButton1 : t.SpeedButton2);
        });
    }

    static ui::ComboBox& escolha(TF_Titulo_Pagar_Detalhe_Modalidade& m, const modalidade::AbaLeiaute& aba)
    {
        // The kind list is taken to be the first header entry of the tab, so a layout passed here
        // needs at least one entry and a combo box in that place.
        return *m.find<ui::ComboBox>(QLatin1String(aba.cabecalho[0].componente));
    }

    static const modalidade::AbaLeiaute& aba(const char* nome) { return *modalidade::abaLeiaute(nome); }
};

// Gives a bank code to type for a layout. Six layouts have their own case and the rest share 237,
// so a new layout with its own bank also lands on 237 until it gets a case.
inline int bancoDe(modalidade::Leiaute l)
{
    switch (l) {
    case modalidade::Leiaute::BancoDoBrasil:
        return 1;
    case modalidade::Leiaute::Real:
        return 356;
    case modalidade::Leiaute::Unibanco:
        return 409;
    case modalidade::Leiaute::Citibank:
        return 745;
    case modalidade::Leiaute::Itau:
        return 341;
    case modalidade::Leiaute::Santander:
        return 33;
    default:
        return 237;
    }
}

} // namespace modalidade_teste
