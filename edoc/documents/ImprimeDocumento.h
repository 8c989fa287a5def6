#pragma once

// "Impressão de Documentos": any template of NORVA.MODELO_DOCUMENTO the user may see, typed or
// looked up by number. The template's parameters (NORVA.MODELO_DOCUMENTO_PARAMETRO) become editors
// whose values are bound into its data queries; a list parameter's lines go under its ORDEM key of
// NORVA.CLAUSULA_IN. Callers also print a template without the form, handing the values in by name.

#include <memory>
#include <vector>

#include <QVariantMap>

#include "edoc/documents/ModeloDocumento.h"
#include "frame/U_NORVA.h"
#include "framework/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class TF_ImprimeDocumento : public TF_Print_Form5 {
public:
    ui::Panel pnlDocumento { this, QStringLiteral("pnlDocumento") };
    ui::Label lblCodigo { this, QStringLiteral("lblCodigo"), &pnlDocumento };
    ui::Edit edtDocumento { this, QStringLiteral("edtDocumento"), &pnlDocumento };
    ui::SpeedButton btnDocumento { this, QStringLiteral("btnDocumento"), &pnlDocumento };
    ui::Label lblDocumento { this, QStringLiteral("lblDocumento"), &pnlDocumento };
    ui::GroupBox gbParametros { this, QStringLiteral("gbParametros") };
    db::Query Q_Reports { QString::fromLatin1(kDataBase) };
    db::Query qryParametros { QString::fromLatin1(kDataBase) };

    // The number typed now, and the one whose editors are built.
    QString NovoDocumento;
    double AntigoDocumento = 0;

    explicit TF_ImprimeDocumento(ui::Component* AOwner);
    ~TF_ImprimeDocumento() override;

    // Prints (or previews) template ID without showing the form: the editors are built as for a
    // typed number and take the values of `Params` by name (a name without an editor is ignored).
    // Sender is the button whose way out is wanted (B_Imprime, B_Visualiza).
    void ImprimeDocumentoSemTela(double ID, const QVariantMap& Params, ui::Component* Sender);
    void VisualizaDocumentoSemTela(double ID, const QVariantMap& Params, ui::Component* Sender);

    void btnDocumentoClick(ui::Component* Sender);
    // False when the number names no template the user may see.
    bool edtDocumentoExit(ui::Component* Sender);
    void edtDocumentoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_VisualizaClick(ui::Component* Sender) override;
    void B_ImprimeClick(ui::Component* Sender) override;
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);

    // The editor of a parameter by its name, without regard to case; null when there is none.
    ui::Control* editor(const QString& nome) const;
    ui::Control* botaoPesquisa(const QString& nome) const;
    ui::Label* descricao(const QString& nome) const;

private:
    struct Parametro {
        QString nome;
        QString tipo; // upper case
        int ordem = 0;
        std::unique_ptr<ui::Label> rotulo;
        std::unique_ptr<ui::Control> editor;
        std::unique_ptr<ui::SpeedButton> botao;
        std::unique_ptr<ui::Label> descricao;
    };

    const Parametro* parametro(const QString& nome) const;
    void MontaParametros(double modelo);
    void LimpaParametros();
    void tipaParametros(double modelo);
    void AtribuiParametros();
    QString BuscaComandoPesquisa(const QString& nome);
    void PesquisaParametro(Parametro& p);
    void PesquisaListaParametro(Parametro& p);
    void DescreveParametro(Parametro& p);
    void copiaParametros(const QVariantMap& Params);
    void executa(bool visualiza);
    bool preparaDocumentos(const TModeloDocumento& modelo, QStringList& arquivos);

    std::vector<std::unique_ptr<Parametro>> m_parametros;
    TMotorModelo m_motor { TMotorModelo::Geracao::Parametros };
};
