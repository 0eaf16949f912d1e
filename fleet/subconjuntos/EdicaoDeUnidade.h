#pragma once
// The editor both registers of single units share (subassemblies and tyres): one unit by its key
// with its history. In "Manutenção" the history is a grid saved with the unit; in "Edição" (the
// movement menu's short window, without "Excluir") a new unit gets its one first row
// "Inclusão manual". The code names the unit everywhere: required, and not another's.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>

class QHBoxLayout;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;
namespace db {
class Connection;
}

class TEdicaoDeUnidade : public TEdicaoBase {
    Q_OBJECT
public:
    // "Edição", or anything else for "Manutenção"; then the base's initialisation runs.
    void DefinirModo(const QString &modo);
    QString Modo() const { return modo_; }

    db::Dataset qryHistorico;
    db::DataSource dtsHistorico{&qryHistorico};
    QWidget *pnlHistorico = nullptr;
    TwwDBComboBox *cbxOperacao = nullptr;
    TGradeEdicao *grdHistorico = nullptr;

    // Entering the history makes a change of the unit.
    void grdHistoricoEnter();

protected:
    // `chave`: the unit's key column, `tagDaEdicao`: the history's tag in "Edição".
    TEdicaoDeUnidade(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nomeDoHistorico, const QString &chave, int tagDaEdicao);

    TDBEdicao *Edicao(const char *nome, const char *campo);
    TDBEdicaoPesquisa *Pesquisa(const char *nome, const char *campo, db::Dataset &lista, const char *chave, const QStringList &colunas);
    static QHBoxLayout *Par(TDBEdicao *codigo, TDBEdicaoPesquisa *combo);
    // The history panel: its operation list, its grid's name and columns; the installation keeps
    // either the documents' links (`vinculos`) or their numbers as text (`numeros`).
    void MontarHistorico(const QString &nomeDaGrade, const QStringList &operacoes, const QStringList &colunas, const QStringList &vinculos,
                         const QStringList &numeros);
    // Datasets and combos opened by DefinirModo, after the mode's own changes.
    void Listas(const QList<db::Dataset *> &listas, const QList<TDBEdicaoPesquisa *> &combos);
    virtual void AjustarModo() {}
    virtual void AposDefinirModo() {}

    // The code's column, the refusals' words, and whether another unit holds the code.
    virtual QString CampoDoCodigo() const = 0;
    virtual QString NomeDaUnidade() const = 0;
    virtual bool ExisteOutro(db::Connection &conexao, const QString &codigo, const QVariant &id) = 0;
    // The first history row of a unit made in "Edição".
    virtual void RegistrarInclusaoManual(db::Connection &conexao, const QVariant &id) = 0;
    virtual bool TemHistorico(db::Connection &conexao, const QVariant &id) = 0;

    void AntesDeGravarRegistro() override;
    void AposGravarRegistro() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QString chave_;

private:
    QString modo_;
    int tagDaEdicao_;
    QList<db::Dataset *> listas_;
    QList<TDBEdicaoPesquisa *> combos_;
};
