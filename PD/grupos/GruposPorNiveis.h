#pragma once
// "Grupos de produtos: Edição": the product groups as a tree, one level per level of the
// company's group mask, and the selected group beside it. Saving and deleting run in a
// transaction of the window's own on the company connection.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class TArvoreDeNiveis;
class TDBCaixaMarcacao;
class TGradeEdicao;
class TDBEdicao;
class TMascara;

class TEdicaoDeGruposDeProdutos : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoDeGruposDeProdutos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoDeGruposDeProdutos() override;

    TArvoreDeNiveis *grdContas = nullptr;
    QMenu *ppmGrupos = nullptr;
    QAction *grdGruposExcluir = nullptr;
    // Codes stored outside the mask: not in the tree, listed apart.
    QLabel *lblForaDaMascara = nullptr;
    QListWidget *lstForaDaMascara = nullptr;
    TDBEdicao *edtGrupo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    QTabWidget *pgcGrupo = nullptr;
    TDBEdicao *edtTipo = nullptr, *edtPercCom = nullptr, *edtPIS = nullptr, *edtCOFINS = nullptr, *edtContaev = nullptr,
              *edtCategoriaDeCusto = nullptr, *edtDias = nullptr;
    TDBCaixaMarcacao *chkSemCreditoPIS = nullptr, *chkEVenda = nullptr, *chkAbateCredito = nullptr;
    // The selected group's characteristics, variables and ICMS exceptions, shown as stored; the
    // group editor edits them.
    TGradeEdicao *grdCaracteristicas = nullptr, *grdVariaveis = nullptr, *grdExcecaoICMS = nullptr;
    QPushButton *btnNova = nullptr;
    QPushButton *btnAplicar = nullptr;
    QPushButton *btnFechar = nullptr;

    // One per level of the mask: qryNivel_1, qryNivel_n, then qryNivel_3...
    std::vector<std::unique_ptr<db::Dataset>> qryNiveis;
    std::vector<std::unique_ptr<db::DataSource>> dtsNiveis;
    db::Dataset qryGrupos{QStringLiteral("qryGrupos")};
    db::DataSource dtsGrupos{&qryGrupos};
    db::Dataset qryCaracGrupo{QStringLiteral("qryCaracGrupo")};
    db::DataSource dtsCaracGrupo{&qryCaracGrupo};
    db::Dataset qryVariavel{QStringLiteral("qryVariavel")};
    db::DataSource dtsVariavel{&qryVariavel};
    db::Dataset qryExcecaoICMS{QStringLiteral("qryExcecaoICMS")};
    db::DataSource dtsExcecaoICMS{&qryExcecaoICMS};

    const QStringList &MascarasDosNiveis() const { return mascarasDosNiveis_; }
    QString CodigoFormatado(const QString &codigo) const;
    bool ICMSPorEstados() const { return icmsPorEstados_; }

    void grdContasChange();
    // Without the button (a switch of node, the close question) the tree keeps its place.
    // Raises the silent abort when it fails, after showing why.
    void btnAplicarClick(bool peloBotao = true);
    void btnNovaClick();
    void grdGruposExcluirClick();

    // Where a group may be in use; a group named in any of them is not deleted.
    struct TUsoDoGrupo {
        const char *tabela;
        const char *coluna;
        const char *onde;
    };
    static const std::vector<TUsoDoGrupo> &UsosDoGrupo();

protected:
    void FormCloseQuery(bool &podeFechar) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriarControles();
    void CriarNiveis();
    void ListarForaDaMascara();
    void CarregarGrupo(const QString &codigo);
    void dtsGruposStateChange();
    void VerificarUsoDoGrupo(const QString &codigo);

    TMascara *mascara_ = nullptr;
    QStringList niveisDaMascara_;
    QStringList mascarasDosNiveis_;
    bool icmsPorEstados_ = false;
    bool mudando_ = false;
};

namespace pd {
void AbrirEdicaoDeGruposDeProdutos(std::unique_ptr<TSolicitante> solicitante = {});
}
