#pragma once

// "Parâmetros de Impressão do Certificado / Guia": prints, on the dot-matrix printer, the animal
// transit guide or the sanitary certificate of one standalone outgoing invoice. The dialog opens
// the report query with the invoice's goods, sets the page geometry of the customer layout in use,
// opens the print document and hands itself to that layout: an export of the module's own library
// whose name stands in a system parameter. The layout reads the dialog as a certificate form
// (ICertificadoInspecao) through the address of the dialog's reference to it.

#include <functional>
#include <memory>

#include <QString>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "framework/C_Print_Form.h"
#include "framework/NumEdit.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Controls.h"
#include "printing/sales/CertificadoInspecao.h"

// A certificate or guide export as the module's own export table holds it.
using ExportacaoCertificadoModulo = void (*)(HostFormRef* formulario);
// The module's own export table: the export of exactly that name, null when there is none. An
// empty table means the module's library is not at hand.
using TabelaExportacoesModulo = std::function<ExportacaoCertificadoModulo(const QString& nome)>;

// The invoice the dialog prints, handed over by its opener: the key of its NORVA_MAT.NOTA_SAIDA
// row, its number and its company.
struct NotaAvulsaCertificado {
    double sequencialNotaSaida = 0;
    double notaSaida = 0;
    QVariant codigoEmpresa;
};

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
public:
    db::Query Q_Relatorio { QString::fromLatin1(kDataBase) };
    ui::Label Label4 { this, QStringLiteral("Label4") };
    ui::Edit edSerie { this, QStringLiteral("edSerie") };
    ui::Label Label5 { this, QStringLiteral("Label5") };
    ui::Edit edGrau1 { this, QStringLiteral("edGrau1") };
    ui::Edit edGrau2 { this, QStringLiteral("edGrau2") };
    ui::Label Label6 { this, QStringLiteral("Label6") };
    TNumEdit edVias { this, QStringLiteral("edVias") };
    ui::Label Label9 { this, QStringLiteral("Label9") };
    ui::Label Label7 { this, QStringLiteral("Label7") };
    ui::Memo Memo1 { this, QStringLiteral("Memo1") };
    db::Query Q_Verifica_Imprime_Dados { QString::fromLatin1(kDataBase) };
    dotmatrix::Printer ImpressoraMatricial1;
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::Label Label3 { this, QStringLiteral("Label3") };
    ui::Edit edMeioTransporte { this, QStringLiteral("edMeioTransporte") };
    ui::Edit edPlaca { this, QStringLiteral("edPlaca") };
    ui::Edit edNumeroLacre { this, QStringLiteral("edNumeroLacre") };
    ui::Label Label8 { this, QStringLiteral("Label8") };
    ui::RadioGroup rgTipoDocumento { this, QStringLiteral("rgTipoDocumento") };
    ui::DateTimePicker AdrockDateTimeEdit3 { this, QStringLiteral("AdrockDateTimeEdit3") };
    db::Query Q_Parametro_Impressao { QString::fromLatin1(kDataBase) };
    db::Query Q_RelatorioMirvelo { QString::fromLatin1(kDataBase) };
    ui::Edit EdtSif { this, QStringLiteral("EdtSif") };
    ui::Label LblSIF { this, QStringLiteral("LblSIF") };
    ui::Label Label10 { this, QStringLiteral("Label10") };
    ui::Edit edtEstabelecimentoOrigem { this, QStringLiteral("edtEstabelecimentoOrigem") };

    int LinIni = 0;
    int Lin = 0;
    int Col = 0;
    double Total_Quantidade = 0;
    double Total_Peso = 0;
    double Total_Formulario_Qtde = 0;
    double Total_Formulario_Peso = 0;
    QString Consignatario_Ini;
    QString Consignatario_Fim;
    QString Destino_Ini;
    QString Destino_Fim;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    int layout_comestivel = 0;

    // The dialog as a certificate form; a layout receives this variable's address.
    HostFormRef F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

    TF_Rel_Nota_Avulsa_Certificado_Inspecao(
        ui::Component* AOwner, NotaAvulsaCertificado nota, TabelaExportacoesModulo exportacoes);
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    void FormShow(ui::Component* Sender) override;
    void B_VisualizaClick(ui::Component* Sender) override;
    void B_ImprimeClick(ui::Component* Sender) override;

    void ChamaImpressaoGuia();
    void ChamaImpressaoCertificado();
    // 1 when the invoice's products are edible, else 0.
    int VerificaProdutoComestivelNaoComestivel();

    const NotaAvulsaCertificado& nota() const { return m_nota; }

private:
    class Formulario;

    void montaComponentes();
    void abreParametros();
    void mostraSif(bool informa);
    void abreRelatorio();
    void imprimeGuia();
    void imprimeCertificado();
    void chamaLayout(const char* parametro, const QString& falha);

    NotaAvulsaCertificado m_nota;
    TabelaExportacoesModulo m_exportacoes;
    std::unique_ptr<Formulario> m_formulario;
};
