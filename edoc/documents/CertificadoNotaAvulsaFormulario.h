#pragma once

// The standalone invoice's print dialog as the certificate and guide layouts read a certificate
// form. The dialog prints one invoice, so the orders grid holds one selected row, the report query
// stands for the item query and for the orders, and the edits the dialog lacks read the common
// values of the report query's current row (invoice numbers, consignee, destination, embarkation).

#include "edoc/documents/CertificadoNotaAvulsa.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao::Formulario final : public ICertificadoInspecao {
public:
    explicit Formulario(TF_Rel_Nota_Avulsa_Certificado_Inspecao& dialogo);
    ~Formulario();

    db::Query& Q_Empresa() override;
    dotmatrix::Printer& ImpressoraMatricial1() override { return m_dialogo.ImpressoraMatricial1; }
    db::Query& Q_RelatorioFrig() override { return m_dialogo.Q_Relatorio; }
    int DBGrid2_SelectedCount() const override { return 1; }
    void DBGrid2_GotoSelected(int) override { }
    db::Query& Q_Pedidos() override { return m_dialogo.Q_Relatorio; }
    db::Query& Q_Verifica_Imprime_Dados() override { return m_dialogo.Q_Verifica_Imprime_Dados; }
    db::Query& Q_SIF() override;
    // The dialog has one print component; the layouts that use a second one print through it too.
    dotmatrix::Printer& ImpressoraMatricial2() override { return m_dialogo.ImpressoraMatricial1; }
    int AdrockRadioGroup1_ItemIndex() const override { return m_dialogo.rgTipoDocumento.ItemIndex(); }
    QString edSerie() const override { return m_dialogo.edSerie.Text(); }
    QString edGrau2() const override { return m_dialogo.edGrau2.Text(); }
    long double edVias() const override { return m_dialogo.edVias.Value(); }
    QString edGrau1() const override { return m_dialogo.edGrau1.Text(); }
    QString edit_notas() const override { return coluna("NOTAS"); }
    QString edit_consignatario() const override { return coluna("CONSIGNATARIO"); }
    QString edit_destino() const override { return coluna("DESTINO"); }
    bool CheckBox1_Checked() const override { return false; }
    QTime AdrockDateTimeEdit3() const override;
    QString edtPontoEmbarque() const override { return coluna("PONTO_EMBARQUE"); }
    QString edtMarca() const override { return coluna("MARCA"); }
    QString edtEstabelecimentoOrigem() const override { return m_dialogo.edtEstabelecimentoOrigem.Text(); }
    QString edtRemetente() const override { return coluna("REMETENTE"); }
    QString edtEmbarcador() const override { return coluna("EMBARCADOR"); }
    bool CheckBox2_Checked() const override { return false; }
    QString EdtSIF() const override { return m_dialogo.EdtSif.Text(); }
    QString DBMemo1() const override { return {}; }
    ICertificadoMemo& Memo1() override { return m_memo; }
    QString edObsGeral() const override { return {}; }
    QString edit_embarcador() const override { return coluna("EMBARCADOR"); }
    QString edit_remetente() const override { return coluna("REMETENTE"); }
    QDate edit_data_emissao() const override;

private:
    class Memo final : public ICertificadoMemo {
    public:
        explicit Memo(ui::Memo& memo)
            : m_memo(memo)
        {
        }
        QString Text() const override { return m_memo.Text(); }
        void SetText(const QString& text) override { m_memo.SetText(text); }
        QStringList Lines() const override { return m_memo.WrappedLines(); }
        void SetLines(const QStringList& lines) override { m_memo.SetLines(lines); }

    private:
        ui::Memo& m_memo;
    };

    QString coluna(const char* nome) const;
    db::Query& abrePorEmpresa(std::unique_ptr<db::Query>& query, std::initializer_list<const char*> sql);

    TF_Rel_Nota_Avulsa_Certificado_Inspecao& m_dialogo;
    Memo m_memo;
    std::unique_ptr<db::Query> m_empresa;
    std::unique_ptr<db::Query> m_sif;
};
