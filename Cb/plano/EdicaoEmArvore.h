#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>
#include <memory>
#include <vector>

class QAction;
class QFormLayout;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TArvoreDeNiveis;
class TDBEdicao;

// A tree of hierarchical codes under a mask beside the record of the selected node: "Nova"
// proposes the code after the last sibling, "Aplicar" saves in a transaction of the window's own
// on the company connection, "Excluir" on the tree's menu deletes after the checks and a
// question. The account and the cost-centre editors are this window over their own table.
class TEdicaoEmArvore : public TJanela {
    Q_OBJECT
public:
    struct TDefinicao {
        QString nome, titulo;
        QString tabela;          // what the tree reads: a table or a derived table with its alias
        QString tabelaGravada;   // the table written
        QString campoCodigo, campoDescricao;
        QString condicao;        // more of the record's and the delete's where, bound values only
        QString perguntaAlterada;
    };
    TEdicaoEmArvore(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, TDefinicao definicao);
    ~TEdicaoEmArvore() override;

    TArvoreDeNiveis *grdContas = nullptr;
    QMenu *ppmContas = nullptr;
    QAction *ipmExcluir = nullptr;
    QWidget *pnlConta = nullptr;
    TDBEdicao *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    QWidget *pnlInferior = nullptr;
    QPushButton *btnNova = nullptr;
    QPushButton *btnAplicar = nullptr;
    QPushButton *btnFechar = nullptr;

    std::vector<std::unique_ptr<db::Dataset>> qryNiveis;
    std::vector<std::unique_ptr<db::DataSource>> dtsNiveis;
    db::Dataset qryConta{QStringLiteral("qryConta")};
    db::DataSource dtsConta{&qryConta};

    const QStringList &NiveisDaMascara() const { return niveisDaMascara_; }
    QString CodigoFormatado(const QString &codigo) const;

    void grdContasChange();
    // Without the button (a switch of node, the close question) the tree keeps its place.
    // Raises the silent abort when it fails, after showing why.
    void btnAplicarClick(bool peloBotao = true);
    void btnNovaClick();
    void ipmExcluirClick();

protected:
    // The side panel's form and the bottom panel's layout, for the fields and grids of each editor.
    QFormLayout *Campos() const { return campos_; }
    QVBoxLayout *AreaInferior() const { return inferior_; }
    // Builds the tree and opens the first record; the editors call it at the end of their
    // constructors. An invalid mask shows the mask's message and stops the window.
    void Iniciar(const QStringList &niveisDaMascara, int tipoDaMascara);

    virtual void ValidarCodigo(const QString &codigo) = 0;
    virtual void VerificarExclusao(const QString &codigo) = 0;
    virtual QString PerguntaDeExclusao(const QString &codigoFormatado, db::Dataset &nivel) = 0;
    // Inside the save's transaction, before and after the record is posted.
    virtual void AntesDePostar() {}
    virtual void AposPostar(const QString & /*codigo*/) {}
    // Inside the delete's transaction, before the row goes.
    virtual void AntesDeExcluir(const QString & /*codigo*/) {}
    // The record was opened (empty for a new one).
    virtual void AoCarregar() {}
    // A new record after `irmao`, the last sibling's stored code (empty without one).
    virtual void AoNovo(const QString & /*irmao*/) {}
    virtual bool OutrasAlteracoes() const { return false; }
    virtual void DescartarOutrasAlteracoes() {}
    // After a save, with the saved code.
    virtual void AposGravar(const QString & /*codigo*/) {}
    // The tree was read again (the nodes' look is the editor's).
    virtual void AposLerArvore() {}
    // Enter on a control of the editor's own; true when handled.
    virtual bool TeclaEnterPropria(QWidget * /*foco*/) { return false; }

    void FormCloseQuery(bool &podeFechar) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool AlteracoesPendentes() const;
    bool aplicando_ = false;

private:
    void CarregarRegistro(const QString &codigo);
    void dtsContaStateChange();
    bool TeclaEnter(QWidget *foco);

    TDefinicao def_;
    QStringList niveisDaMascara_;
    QStringList mascarasDosNiveis_;
    QFormLayout *campos_ = nullptr;
    QVBoxLayout *inferior_ = nullptr;
    bool mudando_ = false;
};
