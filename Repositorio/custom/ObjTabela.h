#pragma once
#include "Repositorio/custom/FonteDeTabelas.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/script/EntidadeDoScript.h"
#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class TInfoTab;
class TLibCamposAgregados;

// An entity opened as one object: its main table's dataset (the record window's own, or one
// of its own on the company database) with the engine's descriptor and hooks, and one dataset
// per item table (the dictionary's, then TabAgr's) kept on its master's row, and the procedures
// bound to its fields run from the engine's hooks. An SQL procedure this database cannot run
// refuses the entity rather than letting it be edited without it.
class TObjTabela : public QObject, public TFonteDeTabelas, public TEntidadeDoScript {
    Q_OBJECT
public:
    // Made and started on `tabela`; `dono` is the window (or any owner) it lives with.
    static TObjTabela *CriarEntidade(const QString &tabela, QObject *dono);
    explicit TObjTabela(QObject *dono = nullptr);
    ~TObjTabela() override;

    void Iniciar(const QString &tabela);
    // Opens the master when closed, then reads the bound procedures again.
    void Atualizar();
    void AtualizarProcedimentosVinculados();

    TInfoTab *ObterInfoTab(const QString &tabela) const;
    TInfoTab *ObterInfoTabDoDataSet(const db::Dataset &dados) const;
    // The master when the table is its own, else the first item dataset of that table.
    db::Dataset *ObterDataSetDaTabela(const QString &tabela) override;
    QString ObterNomeDaTabela() const { return tabela_; }
    void ListarTabelas(QStringList &tabelas) const;
    void ObterItensDoDataSet(const db::Dataset &mestre, QList<db::Dataset *> &itens) const;
    // Every item dataset, in the order found (depth first).
    QList<db::Dataset *> DataSetsDeItens() const;
    // The entity's tables as a quoted SQL list.
    QString ListaDeTabelas() const;

    // Keeping the items on their master's row (datasets the entity made itself).
    void AtualizarItens(db::Dataset &mestre);
    void GravarItensPendentes(db::Dataset &mestre);
    void AntesDeGravarItem(db::Dataset &item);
    db::Dataset *DataSetMestre() const { return mestre_; }
    TLibCamposAgregados *Motor() const { return motor_; }

    // The master's row of that key; true when exactly one came back.
    bool Localizar(const QVariant &chave);
    // The master and every item in one transaction: a failure saves nothing.
    void Gravar();
    void Excluir();
    bool FoiModificado() const;
    bool ValorBaseFoiModificado() const;
    void AtualizarValoresBase();
    void AtualizarCamposAgregados();
    // Takes the engine's events off every table of the entity, and puts them back; only the
    // outermost Reabilitar may run each open dataset's after-open once again.
    void Desabilitar();
    void Reabilitar(bool dispararDeNovo);

    // The three variants of the query of the procedures bound to the entity's tables.
    db::Dataset qryPrgAgrComPars{QStringLiteral("qryPrgAgrComPars")};
    db::Dataset qryPrgAgrComParsParaDepuracao{QStringLiteral("qryPrgAgrComParsParaDepuracao")};
    db::Dataset qryPrgAgrComParsParaEdicao{QStringLiteral("qryPrgAgrComParsParaEdicao")};

    // -- bound procedures --
    // Runs the procedures of one kind ("Cálculo", "Validação", "Propagação") bound to the
    // changed field (of the table `tabela`) or, without a field, to the table; SQL ones before
    // Pascal ones, each once. A lookup field runs nothing.
    void ExecutarProcedimentos(const QString &tipo, db::Field *campo, const QString &tabela);
    void ExecutarProcedimentoSQL(const QString &nome, const QString &tipo, const QString &parametroDoCampo);
    void ExecutarProcedimentoPascal(const QString &nome);
    // The script host of the bound Pascal procedure of that routine; null when none.
    class TCompiladorPascal *ObterCompiladorDoProcedimento(int idPrgAgr) const;
    // How deep procedure dispatches are nested now (0: none runs).
    int ProfundidadeDoDisparo() const { return profundidadeDoDisparo_; }

    // -- scripts and window items --
    // CriarEntidade of the routines: an entity with an engine and datasets of its own (it never
    // takes the window's record or entity), started and refreshed, then owned by `dono`.
    static TObjTabela *CriarEntidadeDoScript(const QString &tabela, QObject *dono);
    // Gives the script host its CriarEntidade (the customisation's start-up registration).
    static void RegistrarNoScript();
    QString NomeDaEntidade() const override { return tabela_; }
    db::Dataset *MestreDaEntidade() override { return mestre_; }
    // The master ("Tabela" when the entity made it), then every item dataset.
    QList<db::Dataset *> DataSetsDoScript() override;
    bool LocalizarDoScript(int chave) override { return Localizar(chave); }
    void InserirDoScript() override;
    void GravarDoScript() override { Gravar(); }
    void ExcluirDoScript() override { Excluir(); }
    bool EntidadeDoDono() const override;
    // Over the current values the engine keeps of the table's rows; only integer and real
    // columns give other than 0; the largest and the smallest are those of the values counted,
    // 0 when none counts.
    double ObterValorDaColuna(const QString &tabela, const QString &coluna, const QString &filtro,
                              TValorDaColuna valor) override;

private:
    // -- private: bound procedures --
    // One node per bound procedure, built by AtualizarProcedimentosVinculados.
    struct TProcedimentosVinculados;
    static void LiberarProcedimentosVinculados(TProcedimentosVinculados *vinculados);
    std::unique_ptr<TProcedimentosVinculados, void (*)(TProcedimentosVinculados *)> vinculados_{
        nullptr, &LiberarProcedimentosVinculados};
    int profundidadeDoDisparo_ = 0;

    // -- private: scripts and window items --
    // The record window's detail of that table (not its master); null when it has none.
    db::Dataset *DetalheDaJanela(const QString &tabela) const;
    // A new item of a record window's entity: linked to its master's data source and saved by
    // the window with the master, in the window's transaction.
    void LigarItemAJanela(db::Dataset &dados, db::Dataset &mestre);
    db::DataSource *FonteDoItem(db::Dataset &dados);
    // Takes the details the entity gave its window off the window's list when the entity goes.
    struct TDetalhesNaJanela {
        QPointer<QObject> janela;
        std::vector<db::Dataset *> dados;
        ~TDetalhesNaJanela();
    };
    TDetalhesNaJanela detalhesNaJanela_;
    std::vector<std::unique_ptr<db::DataSource>> fontesDosItens_;

    struct TItem {
        db::Dataset *dados = nullptr;
        db::Dataset *mestre = nullptr;
        QString tabela, chave, chaveEstrangeira, chaveDoMestre, parametro;
        bool proprio = false;
    };
    void AcrescentarItens(const QString &tabela, const QString &chave, db::Dataset *mestre);
    void AcrescentarItem(const QString &item, const QString &itemChave, const QString &chave, db::Dataset *mestre);
    bool ServeEdicao() const;
    static bool AlgumCampoPreenchido(const db::Dataset &dados);
    void ExcluirItensDe(db::Dataset &mestre);
    // The rows being typed, taken before a save and put back on screen when it fails.
    struct TDigitado {
        db::Dataset *dados = nullptr;
        db::DatasetState estado = db::DatasetState::Browse;
        QString chave;
        QVariant valorDaChave;
        QList<QPair<QString, QVariant>> valores;
    };
    std::vector<TDigitado> TomarDigitados() const;
    void RestaurarDigitados(const std::vector<TDigitado> &digitados);

    bool desabilitando_ = false;
    bool reabilitando_ = false;
    std::vector<TItem> itens_;
    std::vector<std::unique_ptr<db::Dataset>> itensProprios_;
    QString tabela_;
    QString listaDeTabelas_;
    QString chave_;
    QPointer<TLibCamposAgregados> motor_;
    bool motorProprio_ = false;
    db::Dataset *mestre_ = nullptr;
    std::unique_ptr<db::Dataset> mestreProprio_;
};
