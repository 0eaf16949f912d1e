#pragma once
// The change log (`RegTab`, written by the audit triggers) read into events, and the tree a
// history window shows them in. The rows one operator wrote in one second on one row of one
// table are one event; each field carries its value before (none for an insertion) and after:
// the value the field's next logged change found, or the row's current one.
#include <QDateTime>
#include <QTreeWidget>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

namespace db {
class Dataset;
}

namespace registro {

struct TLinha {
    qint64 Id = 0, IdTabela = 0;
    int Tabela = 0; // which of the history's tables
    qint64 Segundo = 0; // the log time to the second, counted from 2000
    QString Operador, Operacao, Campo;
    QVariant Valor;
};
struct TCampo {
    QString Campo, ValorAnterior, ValorNovo;
};
struct TEvento {
    QDateTime Data;
    QString Operador, Operacao; // "Inclusão", "Alteração", "Exclusão"
    int Tabela = 0;
    qint64 IdTabela = 0;
    std::vector<TCampo> Campos;
};

// What a reading of the log selects from `RegTab` under the alias `r`, after the table's index
// as its first column; LerLinhas reads them in this order.
QString ColunasDoRegistro();
void LerLinhas(db::Dataset &q, std::vector<TLinha> &linhas);

// A table's rows as they stand, by key and by field name in capitals; null when the row is gone.
using TValoresAtuais = std::function<const std::map<QString, QVariant> *(int tabela, qint64 id)>;
// Every row of an open dataset by the key column `chave`.
void LerValoresAtuais(db::Dataset &q, const QString &chave, std::map<qint64, std::map<QString, QVariant>> &valores);

std::vector<TEvento> Eventos(std::vector<TLinha> linhas, const TValoresAtuais &atual);

// A logged value as the field shows it, at most 2000 characters.
QString Texto(const QVariant &v);
QString Operacao(const QString &o);
// The seconds from 2000 of a log time, from the engine's text or a date and time.
qint64 Segundo(const QVariant &v);

}

// The events in rows, each opening into the grid of its fields, filled again at every opening.
// The first column is the expand box ("Detalhe"); an event's texts go in the columns after it.
class TArvoreDoRegistro : public QTreeWidget {
    Q_OBJECT
public:
    TArvoreDoRegistro(QWidget *parent, const QStringList &colunasDoEvento, const QStringList &colunasDoCampo);
    using TCampos = std::function<std::vector<QStringList>()>;
    QTreeWidgetItem *AdicionarEvento(const QStringList &textos, TCampos campos);
    void Limpar();
    // The grid of the event's fields, shown under it while it is open; null while it is closed.
    QTreeWidget *DetalheDe(QTreeWidgetItem *evento) const;

private:
    void Abrir(QTreeWidgetItem *evento);
    QStringList colunasDoCampo_;
    std::map<QTreeWidgetItem *, TCampos> campos_;
};
