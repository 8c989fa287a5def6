#pragma once

// "Exportação de Produtos Expedidos": moves the shipped boxes of one sales order to another (and
// back), each order local or behind the link MASTER. Driven by the cancellation dialogs through
// SetarPedidoOrigemDestino and DesfazerTransferenciaPedidoOrigemDestino; also a two-list form a
// person works by hand.

#include <QString>

#include "edoc/dialogs/TransferenciaCaixas.h"
#include "frame/U_NORVA.h"
#include "framework/NumEdit.h"
#include "framework/TF_Single_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridDB.h"

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
public:
    // One side of the form: its order, item, label texts and box list.
    struct Lado {
        Lado(TF_ExportacaoProdutosExpedidos& f, const char* sufixo);
        ui::Panel painel;
        ui::Label lblPedido;
        TNumEdit nedtPedido;
        ui::SpeedButton btnPesqPedido;
        ui::Label lblCliente;
        ui::Label lblItem;
        TNumEdit Edt_Item;
        ui::SpeedButton btnPesqItem;
        ui::Label lblDescricaoItem;
        db::Query Q_Caixas { QString::fromLatin1(kDataBase) };
        db::DataSource DS_Caixas { &Q_Caixas };
        ui::DBGrid grdCaixas;
        double pedidoAntigo = 0;
        double nSeqItemPedido = 0;
        QString link; // "LOCAL", "REMOTO" or empty
    };

    Lado Origem { *this, "Origem" };
    Lado Destino { *this, "Destino" };
    ui::Panel pnlBotoes { this, QStringLiteral("pnlBotoes") };
    ui::Button btnOrigemDestino { this, QStringLiteral("btnOrigemDestino"), &pnlBotoes };
    ui::Button btnOrigemDestinoTodos { this, QStringLiteral("btnOrigemDestinoTodos"), &pnlBotoes };
    ui::Button btnDestinoOrigem { this, QStringLiteral("btnDestinoOrigem"), &pnlBotoes };
    ui::Button btnDestinoOrigemTodos { this, QStringLiteral("btnDestinoOrigemTodos"), &pnlBotoes };

    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    explicit TF_ExportacaoProdutosExpedidos(ui::Component* AOwner);

    // Both orders above zero: the cancellation mode over them, shown modally unless an undo runs.
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    // Every box of the destination back to the origin, without showing the form; false when the
    // origin is composed or similar and the destination still holds boxes.
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void FormShow(ui::Component* Sender) override;
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void PedidoExit(Lado& lado);
    void ItemExit(Lado& lado);
    void PesquisaPedido(Lado& lado);
    void PesquisaItem(Lado& lado);
    // The four arrow buttons: the selected boxes or all of them, towards the destination or back.
    void Transfere(bool paraDestino, bool todos);

private:
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    // After the automatic transfer of the cancellation mode the arrows stay off.
    bool m_botoesTravados = false;
    int nTodos = 0; // 0 the selected boxes, 1 all to the destination, 2 all back to the origin

    void montaTela();
    // Both orders looked up and, in the cancellation mode, the automatic transfer.
    void carregaPedidos();
    void montaLado(Lado& lado, int x);
    void abreCaixas(Lado& lado, const QString& link, double codigoProduto);
    void habilitaBotoes();
    // The origin's items with a composed product (any item) or a grouped or substituted one.
    bool origemComposta(const QString& link, double pedido) const;
    bool origemSimilar(const QString& link, double pedido) const;
};
