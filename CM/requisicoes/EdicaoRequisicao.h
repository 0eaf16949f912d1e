#pragma once
// "Requisição de materiais: Edição": a material requisition with its items, each showing the
// stock of the requisition's place and what is served and still to serve. "Gerar Saída" serves
// it from stock through a consumption note; "Autorizar e gerar cotação" authorises every item and
// puts what is still pending into a new quotation map, in one transaction. Mode 2 (the
// registration menus) deletes and changes the sector list's options; mode 1 does neither.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"

#include <QHash>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TwwDBComboBox;
class TDBEdicaoPesquisa;
class TDBMemo;
class TGradeEdicao;

namespace cm {
// The quantities an item shows: what is in stock at the place (whole units), what was served
// and what the stock can serve of what is pending; red when the stock is short of the pending.
struct QuantidadesDoItem {
    QVariant Estoque, Atendida, Atender;
    bool Falta = false;
};
QuantidadesDoItem CalcularQuantidadesDoItem(double qtde, const QVariant &estoque, double atendida);
// What an authorised item refuses to change, by field; empty when the field may change.
QString RecusaDoItemAutorizado(const QString &campo, const QString &autorizado);
}

class TEdicaoRequisicao : public TEdicaoBase {
    Q_OBJECT
public:
    TEdicaoRequisicao(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante = {});

    int Modo() const { return modo_; }

    void lblSaidaClick();
    void btnAutorizarClick();
    void cbxOSEnter();
    void ppmOpcoesCampoPopup() { MenuOpcoes.ppmOpcoesCampoPopup(); }
    void opmNaoPermitirMaisOpcoesClick() { MenuOpcoes.opmNaoPermitirMaisOpcoesClick(); }

    TDBChave *edtNumero = nullptr;
    QLabel *lblSaida = nullptr;
    TDBDataHora *edtData = nullptr;
    TDBEdicao *edtLocal = nullptr;
    TDBEdicaoPesquisa *cbxLocal = nullptr;
    TDBEdicaoPesquisa *cbxSetor = nullptr;
    TDBEdicao *edtRequisitante = nullptr;
    TDBEdicaoPesquisa *cbxRequisitante = nullptr;
    TwwDBComboBox *edtStatus = nullptr;
    TDBDataHora *edtNecessidade = nullptr;
    TDBDataHora *edtReprogramada = nullptr;
    TDBEdicao *edtSituacao = nullptr;
    QLabel *lblOS = nullptr;
    TDBEdicao *edtOS = nullptr;
    TDBEdicaoPesquisa *cbxOS = nullptr;
    TDBMemo *memObs = nullptr;
    TGradeEdicao *grdRequisicaoIt = nullptr;
    QTabWidget *pgcPaginas = nullptr;
    QWidget *tbsComplemento = nullptr;
    QPushButton *btnAutorizar = nullptr;
    QMenu *ppmOpcoesCampo = nullptr;
    QAction *opmNaoPermitirMaisOpcoes = nullptr;
    QAction *opmEditarOpcoes = nullptr;

    db::Dataset qryRequisicaoIt{QStringLiteral("qryRequisicaoIt")};
    db::DataSource dtsRequisicaoIt{&qryRequisicaoIt};
    db::Dataset qryRequisicaoX{QStringLiteral("qryRequisicaoX")};
    db::DataSource dtsRequisicaoX{&qryRequisicaoX};
    db::Dataset qrySetor{QStringLiteral("qrySetor")};
    db::Dataset qryOSs{QStringLiteral("qryOSs")};
    db::Dataset qryLocal{QStringLiteral("qryLocal")};
    db::Dataset qryCadastro{QStringLiteral("qryCadastro")};
    db::Dataset qryGenerico{QStringLiteral("qryGenerico")};
    db::Dataset qryEvento{QStringLiteral("qryEvento")};
    db::Dataset qryCentro{QStringLiteral("qryCentro")};

    // The sector list ("cbxSetor=Não permitir mais opções"), closed and edited only from the
    // registration menu.
    TMenuOpcoesDoCampo MenuOpcoes{this, QStringLiteral("EdicaoRequisicao"), QStringLiteral("TEdicaoRequisicao")};

protected:
    void AtualizarControles() override;
    void AposIncluir() override { ReabrirSetores(); }
    void AposAlterar() override { ReabrirSetores(); }
    void AposExcluir() override { ReabrirSetores(); }
    void RestaurarMemorias() override;
    void AntesDeGravarRegistro() override;

private:
    void PrepararDados();
    void CriarControles();
    void PrepararCamposExtras();
    void LigarCamposDosItens();
    void LerQuantidades(int numero);
    void ReabrirSetores();
    void Recarregar();
    int NumeroDaRequisicao() const;

    int modo_;
    bool novoSetor_ = false;
    int numeroLido_ = -1;
    struct Lidas {
        QVariant Estoque;
        double Atendida = 0;
    };
    QHash<qint64, Lidas> quantidades_;     // by item, as read for the loaded requisition
    QHash<int, QVariant> estoques_;        // by product, for lines typed since
};

void AbrirEdicaoRequisicao(std::unique_ptr<TSolicitante> solicitante, const QString &item);
QWidget *EdicaoRequisicao(QObject *dono, const QVariantList &parametros, int quantidade);
