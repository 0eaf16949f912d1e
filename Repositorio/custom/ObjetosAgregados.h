#pragma once
#include "Repositorio/core/ObjetoAgregado.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class TCustomizacao;
class TDBEdicao;
namespace db {
class Dataset;
class Field;
}
namespace ui {
class DatasetGrid;
}

// The aggregated objects of one window, owned by the list (freed with it or when removed),
// in the order they were added. The engine's list is a child of the engine.
class TObjetosAgregados : public QObject {
    Q_OBJECT
public:
    explicit TObjetosAgregados(TCustomizacao *motor, QObject *dono = nullptr);

    TCustomizacao *Motor() const;
    // The object gets the list's engine, is started with the arguments and is appended; a name
    // the list already has (in any case) raises and the object is freed, as it is when it
    // fails to start.
    TObjetoAgregado *IncluirObjetoAgregado(std::unique_ptr<TObjetoAgregado> objeto, const TArgumentosDoObjeto &argumentos);
    // The first object of that name, case ignored; null when none.
    TObjetoAgregado *ObterObjetoAgregado(const QString &nome) const;
    // How many objects answer that type, case ignored.
    int ContarObjetosDoTipo(const QString &tipo) const;

    int Quantidade() const { return int(objetos_.size()); }
    TObjetoAgregado *Objeto(int i) const { return objetos_[size_t(i)]; }
    void Remover(TObjetoAgregado *objeto);

private:
    QPointer<QObject> motor_;
    std::vector<TObjetoAgregado *> objetos_;
};

// The aggregated object that a parameter list's "NomeDoObjeto" line carries; null when none.
TObjetoAgregado *ObterObjetoNomeado(const TListaDeParametros &parametros);

// A field of a dataset shown on a panel ("TField"): its first argument is the field; its
// parameters get the field's definition, "DataSet" and "FieldName".
class TFieldObj : public TObjetoAgregado {
    Q_OBJECT
public:
    using TObjetoAgregado::TObjetoAgregado;
    QString ObterTipo() const override { return QStringLiteral("TField"); }
    void Iniciar(const TArgumentosDoObjeto &argumentos) override;
    void Acionar(bool) override {}
    db::Field *Campo() const { return campo_; }

private:
    db::Field *campo_ = nullptr;
};

// A copy of the definition of field "Campo" of table "Tabela" ("TFieldClone").
class TFieldClone : public TObjetoAgregado {
    Q_OBJECT
public:
    using TObjetoAgregado::TObjetoAgregado;
    QString ObterTipo() const override { return QStringLiteral("TFieldClone"); }
    void Iniciar(const TArgumentosDoObjeto &argumentos) override;
    void Acionar(bool) override {}
};

// An edit box bound to a lookup query ("TEditConsulta"): Enter in the box ("Componente")
// reruns the query ("DataSet") filtered by its text, the arrows move through its rows, a
// click on a title of the grid ("Grid") orders it by that column ("OrderBy"). A script or a
// control's change runs it only with "Acionamento=Automático".
class TEditConsulta : public TObjetoAgregado {
    Q_OBJECT
public:
    using TObjetoAgregado::TObjetoAgregado;
    QString ObterTipo() const override { return QStringLiteral("TEditConsulta"); }
    // The first argument, when given, is the lookup query.
    void Iniciar(const TArgumentosDoObjeto &argumentos) override;
    void Acionar(bool automatico) override;
    void AssinalarParametro(const QString &nome, const QString &valor, const TObjetoDoParametro &objeto = {}) override;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    db::Dataset &DataSet() const;
    QPointer<TDBEdicao> edicao_;
    QPointer<ui::DatasetGrid> grade_;
};

// One field of a window that may be edited on a panel: where it is shown, and its definition
// (owned; null when it has none) with the parameters of its placement over it.
class TCampoEditavel {
public:
    db::Field *campo = nullptr;
    int tamanho = 0;
    QString tabela;
    QString lookupQuery;
    QString lookupQueryAuxiliar;
    QString valoresAssumidos;
    QString descricao;
    QString painel;
    int ordem = 0;
    std::unique_ptr<TListaDeParametros> parametros;

    // The value of that name in the definition; empty without one.
    QString ObterParametro(const QString &nome) const;
};

// Fields to edit, in order: the items it made itself it owns, those of the engine's own list
// it only refers to.
class TListaDeCamposEditaveis {
public:
    void Acrescentar(TCampoEditavel *item) { itens_.push_back(item); }
    TCampoEditavel *Acrescentar(std::unique_ptr<TCampoEditavel> item);
    int Quantidade() const { return int(itens_.size()); }
    TCampoEditavel &operator[](int i) const { return *itens_[size_t(i)]; }
    std::vector<TCampoEditavel *>::const_iterator begin() const { return itens_.begin(); }
    std::vector<TCampoEditavel *>::const_iterator end() const { return itens_.end(); }
    // By order, ascending; equal orders keep the order they came in.
    void OrdenarPorOrdem();

private:
    std::vector<TCampoEditavel *> itens_;
    std::vector<std::unique_ptr<TCampoEditavel>> proprios_;
};
