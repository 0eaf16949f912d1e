#pragma once
// Requisitions seen from the documents that serve them: the two pickers of an exit item's
// requisition item (by requisition, or among every item of the product at the place), and the
// follow-up of a place's requisition items through their map, order and entry.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"
#include "platform/settings/FormStorage.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TEdicaoDocFinanceiro;
class TGradeEdicao;

namespace cm {
// The follow-up's five choices, each the condition that replaces "/*WHERE*/"; empty for all.
QString CondicaoDoAcompanhamento(int opcao);
}

// "Selecionar item de requisição": an open requisition, and one of its items of the document
// item's product, written into the item's requisition link; an empty requisition clears it.
class TSelecionarItemRequisicao : public QDialog {
    Q_OBJECT
public:
    explicit TSelecionarItemRequisicao(QWidget *dono);
    // Reads the item's product and link, and lists the requisitions.
    void Preparar(db::Dataset &itens);

    QLineEdit *edtRequisicao = nullptr;
    QComboBox *cbxRequisicao = nullptr;
    QTableWidget *grdItens = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

    void btnOKClick();

private:
    void ListarItens();
    db::Dataset *itens_ = nullptr;
    int produto_ = 0;
    qint64 vinculo_ = 0;
    db::Dataset qryRequisicao{QStringLiteral("qryRequisicao")};
};

// "Consulta de requisição": every item of the product at the place, closed requisitions too;
// on OK the item is linked to the chosen one, or unlinked with "Não vincular requisição".
class TBuscarRequisicao : public QDialog {
    Q_OBJECT
public:
    explicit TBuscarRequisicao(QWidget *dono);
    void Abrir(const QString &local, const QVariant &produto);

    db::Dataset qryRequisicao{QStringLiteral("qryRequisicao")};
    QLabel *lblEstoque = nullptr, *lblProduto = nullptr;
    TGradeEdicao *grdRequisicoes = nullptr;
    QCheckBox *cbxNaoVincular = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

private:
    std::unique_ptr<class db::DataSource> fonte_;
};

// The editor's current item linked through the picker.
void SelecionarItemRequisicaoDoDocumento(TEdicaoDocFinanceiro &editor);
void BuscarRequisicaoDoItem(TEdicaoDocFinanceiro &editor);

// "Acompanhamento de requisições": the place's requisition items with their map, order and entry.
class TAcompanhamentoDeRequisicoes : public TJanela {
    Q_OBJECT
public:
    explicit TAcompanhamentoDeRequisicoes(QWidget *dono, std::unique_ptr<TSolicitante> solicitante = {});
    ~TAcompanhamentoDeRequisicoes() override;

    QLineEdit *edtLocal = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFechar = nullptr;
    QButtonGroup *rdgOpcoes = nullptr;
    TGradeEdicao *grdRequisicoes = nullptr;
    db::Dataset Requisicoes{QStringLiteral("Requisicoes")};
    QStringList RequisicoesOriginal;
    settings::FormStorage MemoriaLocal;

    void btnPesquisarClick();
    void GravarMemorias() override;

private:
    std::unique_ptr<class db::DataSource> fonte_;
};

void AbrirAcompanhamentoDeRequisicoes(std::unique_ptr<TSolicitante> solicitante = {});
