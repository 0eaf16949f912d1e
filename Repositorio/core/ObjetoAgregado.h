#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

class TCustomizacao;
namespace db {
class Dataset;
class Field;
}

// The argument places of a script's call to an aggregated object: 32 of them, empty ones
// unused.
using TArgumentosDoObjeto = std::array<QVariant, 32>;

// What one parameter line carries besides its text: a QObject (held weakly, it may go before
// the list), or a dataset or field of the data layer, which are no QObjects.
class TObjetoDoParametro {
public:
    TObjetoDoParametro() = default;
    TObjetoDoParametro(QObject *objeto) : qobjeto_(objeto) {}
    TObjetoDoParametro(db::Dataset *dataset) : dataset_(dataset) {}
    TObjetoDoParametro(db::Field *campo) : campo_(campo) {}

    QObject *QObjeto() const { return qobjeto_.data(); }
    db::Dataset *DataSet() const { return dataset_; }
    db::Field *Campo() const { return campo_; }
    bool Vazio() const { return !qobjeto_ && !dataset_ && !campo_; }

    // A QObject *, db::Dataset * or db::Field * in a QVariant, as the script host passes
    // objects; anything else is no object.
    static TObjetoDoParametro DoVariant(const QVariant &valor);
    QVariant ComoVariant() const;

private:
    QPointer<QObject> qobjeto_;
    db::Dataset *dataset_ = nullptr;
    db::Field *campo_ = nullptr;
};

// A list of name=value lines, each optionally carrying an object. Names compare without regard
// to case; the first line of a name is the one read and written. Setting a name to an empty
// value removes its line with its object.
class TListaDeParametros {
public:
    TListaDeParametros() = default;
    explicit TListaDeParametros(const QStringList &linhas);

    int Quantidade() const { return int(linhas_.size()); }
    bool Vazia() const { return linhas_.empty(); }
    QString Linha(int i) const { return linhas_[size_t(i)].texto; }
    // The text before the first "=" of the line; empty for a line without one.
    QString Nome(int i) const;
    QString ValorDaLinha(int i) const;
    TObjetoDoParametro ObjetoDaLinha(int i) const { return linhas_[size_t(i)].objeto; }
    void AssinalarObjetoDaLinha(int i, const TObjetoDoParametro &objeto) { linhas_[size_t(i)].objeto = objeto; }

    // The line of that name; -1 when there is none.
    int IndiceDoNome(const QString &nome) const;
    bool Contem(const QString &nome) const { return IndiceDoNome(nome) >= 0; }
    QString Valor(const QString &nome) const;
    // Replaces the value of the line (keeping its object), appends a line when there is none;
    // an empty value removes the line.
    void AssinalarValor(const QString &nome, const QString &valor);
    // The object of the line of that name, when there is one; false when there is none.
    bool AssinalarObjeto(const QString &nome, const TObjetoDoParametro &objeto);
    TObjetoDoParametro Objeto(const QString &nome) const;

    void Acrescentar(const QString &linha, const TObjetoDoParametro &objeto = {});
    // The lines of `linhas` whose names are not here yet, in their order.
    void AcrescentarAusentes(const QStringList &linhas);
    void Remover(int i) { linhas_.erase(linhas_.begin() + i); }
    void Limpar() { linhas_.clear(); }

    QStringList Linhas() const;

private:
    struct TLinha {
        QString texto;
        TObjetoDoParametro objeto;
    };
    std::vector<TLinha> linhas_;
};

// For each line of `origem` that has a name: the value of that name in `destino` becomes the
// line's value (added when missing, removed when empty), and the line's object goes to the
// line of that name in `destino` when there is one.
void CopiarMatrizDeParametros(const TListaDeParametros &origem, TListaDeParametros &destino);

// A named auxiliary object of a customised window that screen scripts create by type: a field
// to show, a clone of a table's field, an edit box bound to a lookup. Its parameters are
// name=value lines that may carry objects; "NomeDoObjeto" carries the object itself.
class TObjetoAgregado : public QObject {
    Q_OBJECT
public:
    explicit TObjetoAgregado(const QString &nome, QObject *dono = nullptr);

    QString Nome() const { return nome_; }
    // The engine of the list that holds the object; none until it enters one.
    TCustomizacao *Motor() const;
    void DefinirMotor(TCustomizacao *motor);
    TListaDeParametros &Parametros() { return parametros_; }
    const TListaDeParametros &Parametros() const { return parametros_; }

    virtual QString ObterTipo() const = 0;
    // LerParametros, then "NomeDoObjeto" (with the object itself) and "TipoDoObjeto".
    virtual void Iniciar(const TArgumentosDoObjeto &argumentos);
    // `automatico`: started by the change of a control or by a script, not by the object's own
    // controls.
    virtual void Acionar(bool automatico) = 0;
    virtual void AssinalarParametro(const QString &nome, const QString &valor, const TObjetoDoParametro &objeto = {});

    // The text arguments as name=value pairs (the first item of each as comma text) over the
    // parameters; other arguments, blank texts and empty names are left out.
    void LerParametros(const TArgumentosDoObjeto &argumentos);
    // The object carried by the parameter's line; raises when there is no such parameter.
    TObjetoDoParametro ObterObjeto(const QString &parametro) const;
    QString ObterParametro(const QString &parametro) const { return parametros_.Valor(parametro); }

private:
    QString nome_;
    QPointer<QObject> motor_;
    TListaDeParametros parametros_;
};
