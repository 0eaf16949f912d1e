#pragma once
#include "Repositorio/custom/FonteDeTabelas.h"
#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class TInfoTab;
class TLibCamposAgregados;

// An entity opened as one object: its main table's dataset (the record window's own, or one
// of its own on the company database) with the engine's descriptor and hooks. Item tables and
// the procedures bound to the entity's fields come later; until they do, an entity with an
// active bound procedure is refused rather than edited without it.
class TObjTabela : public QObject, public TFonteDeTabelas {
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
    // The master when the table is its own; null otherwise (no item tables yet).
    db::Dataset *ObterDataSetDaTabela(const QString &tabela) override;
    QString ObterNomeDaTabela() const { return tabela_; }
    void ListarTabelas(QStringList &tabelas) const;
    db::Dataset *DataSetMestre() const { return mestre_; }
    TLibCamposAgregados *Motor() const { return motor_; }

    // The master's row of that key; true when exactly one came back.
    bool Localizar(const QVariant &chave);
    void Gravar();
    bool FoiModificado() const;
    bool ValorBaseFoiModificado() const;
    void AtualizarValoresBase();
    void AtualizarCamposAgregados();

    // The three variants of the query of the procedures bound to the entity's tables.
    db::Dataset qryPrgAgrComPars{QStringLiteral("qryPrgAgrComPars")};
    db::Dataset qryPrgAgrComParsParaDepuracao{QStringLiteral("qryPrgAgrComParsParaDepuracao")};
    db::Dataset qryPrgAgrComParsParaEdicao{QStringLiteral("qryPrgAgrComParsParaEdicao")};

private:
    QString tabela_;
    QString listaDeTabelas_;
    QString chave_;
    QPointer<TLibCamposAgregados> motor_;
    bool motorProprio_ = false;
    db::Dataset *mestre_ = nullptr;
    std::unique_ptr<db::Dataset> mestreProprio_;
};
