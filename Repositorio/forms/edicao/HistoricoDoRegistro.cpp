/*
 * Reads change-log rows into memory, groups them into events with a before and an after value for
 * each field, and shows events in a tree that builds its detail grids on demand. LerLinhas gives
 * the rows and LerValoresAtuais the current values; Eventos joins the two, getting each after
 * value from a later log row or from the current record. Texto formats both sides alike so that
 * they can be compared by eye. The tree knows nothing of the log: it gets texts and a function
 * that supplies the detail rows.
 */
#include "Repositorio/forms/edicao/HistoricoDoRegistro.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QHeaderView>

#include <algorithm>
#include <tuple>

namespace registro {

QString ColunasDoRegistro()
{
    return QStringLiteral("r.ID as ID, r.Data as Data, r.Operador as Operador, r.Operacao as Operacao, r.Campo as Campo, "
                          "r.idTabela as idTabela, coalesce(r.ValorEmString, r.ValorEmTexto) as Valor, r.ValorEmBinario as Binario");
}

// Fields are read by position, so a change in the order of ColunasDoRegistro must be made here
// too. Reading starts at the dataset's current row and leaves it at the end.
void LerLinhas(db::Dataset &q, std::vector<TLinha> &linhas)
{
    for (; !q.eof(); q.next()) {
        TLinha l;
        l.Tabela = q.field(0).asInteger();
        l.Id = q.field(1).asLargeInt();
        l.Segundo = Segundo(q.field(2).value());
        l.Operador = q.field(3).asString().trimmed();
        l.Operacao = q.field(4).asString().trimmed().toUpper();
        l.Campo = q.field(5).asString().trimmed().left(32);
        l.IdTabela = q.field(6).asLargeInt();
        // The binary column counts only when the row has neither a string nor a text value.
        l.Valor = q.field(7).isNull() ? q.field(8).value() : q.field(7).value();
        linhas.push_back(std::move(l));
    }
}

// Field names are stored in capitals because Eventos looks them up that way. If a key comes twice,
// the later row's values replace the earlier ones.
void LerValoresAtuais(db::Dataset &q, const QString &chave, std::map<qint64, std::map<QString, QVariant>> &valores)
{
    const db::Field &k = q.fieldByName(chave);
    for (; !q.eof(); q.next()) {
        std::map<QString, QVariant> &linha = valores[k.asLargeInt()];
        for (int i = 0; i < q.fieldCount(); ++i)
            linha[q.field(i).fieldName().toUpper()] = q.field(i).value();
    }
}

QString Texto(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Bytes are shown one character each, so the cut at 2000 is made on the bytes before
    // conversion.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().left(2000));
    QString t = v.toString();
    // a logged number reads as the field shows it ("150.0" and "150" alike)
    if (t.contains(u'.')) {
        bool numero = false;
        const double d = t.toDouble(&numero);
        if (numero)
            t = QString::number(d, 'g', 15);
    }
    if (t.size() > 2000)
        t.truncate(2000);
    return t;
}

QString Operacao(const QString &o)
{
    return o == u"U" ? QString::fromUtf8("Alteração") : o == u"I" ? QString::fromUtf8("Inclusão") : QString::fromUtf8("Exclusão");
}

// The engine's own text ("2026-03-02 10:00:00") is read by its digits: a time parsed for every
// row would cost more than the row's reading.
qint64 Segundo(const QVariant &v)
{
    // Counts whole days from 2000-01-01 and adds the time of day: 2000-01-02 00:01:05 gives 86400
    // + 65 = 86465. No time zone enters the count.
    const auto segundos = [](const QDate &dia, int h, int m, int s) {
        return (dia.toJulianDay() - QDate(2000, 1, 1).toJulianDay()) * 86400 + h * 3600 + m * 60 + s;
    };
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        // Reads a fixed run of digits and gives -1 when the text ends too soon or holds something
        // else, which sends the whole value to the slower conversion below.
        const auto n = [&t](int de, int tamanho) {
            int r = 0;
            for (int i = de; i < de + tamanho; ++i) {
                if (i >= t.size() || !t[i].isDigit())
                    return -1;
                r = r * 10 + t[i].digitValue();
            }
            return r;
        };
        // A text of ten characters or fewer has only a date and counts as midnight.
        const bool hora = t.size() > 10;
        const int h = hora ? n(11, 2) : 0, m = hora ? n(14, 2) : 0, s = hora ? n(17, 2) : 0;
        const QDate data(n(0, 4), n(5, 2), n(8, 2));
        if (data.isValid() && h >= 0 && m >= 0 && s >= 0)
            return segundos(data, h, m, s);
    }
    const QDateTime d = v.toDateTime();
    const QTime hora = d.time();
    return segundos(d.date(), hora.hour(), hora.minute(), hora.second());
}

namespace {

// The local time of a second counted from 2000. The zone's offset is looked up once an hour of
// events, not for each of them: a local time's own lookup costs more than the rest of an event.
class THoraDoSegundo {
public:
    QDateTime operator()(qint64 segundo)
    {
        const QDate dia = QDate(2000, 1, 1).addDays(segundo / 86400);
        const int noDia = int(segundo % 86400);
        const QTime hora = QTime::fromMSecsSinceStartOfDay(noDia * 1000);
        // The cached offset serves while the hour stays the same, which suits the sorted seconds
        // Eventos passes. For example, 90061 is hour 25: day 1, 01:01:01, with the offset looked
        // up for 01:00 of that day.
        if (segundo / 3600 != hora_) {
            hora_ = segundo / 3600;
            const QDateTime local(dia, QTime(noDia / 3600, 0));
            // an hour the zone's offset changes in keeps the lookup of each time
            exata_ = local.addSecs(3599).offsetFromUtc() != local.offsetFromUtc();
            deslocamento_ = local.offsetFromUtc();
        }
        return exata_ ? QDateTime(dia, hora) : QDateTime(dia, hora, Qt::OffsetFromUTC, deslocamento_);
    }

private:
    qint64 hora_ = -1;
    int deslocamento_ = 0;
    bool exata_ = true;
};

}

// Takes the rows by value because it sorts its own copy. Events come out in the order of their
// first row, oldest first.
std::vector<TEvento> Eventos(std::vector<TLinha> linhas, const TValoresAtuais &atual)
{
    // The search for a field's next change below only looks forward, so it depends on this order;
    // Id settles rows of the same second.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinha &a, const TLinha &b) { return std::tie(a.Segundo, a.Id) < std::tie(b.Segundo, b.Id); });
    std::vector<TEvento> r;
    THoraDoSegundo hora;
    // Holds positions in r rather than pointers, since r may move its events as it grows.
    std::map<std::tuple<qint64, QString, QString, int, qint64>, size_t> eventos;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinha &l = linhas[i];
        const auto chave = std::make_tuple(l.Segundo, l.Operador, l.Operacao, l.Tabela, l.IdTabela);
        auto it = eventos.find(chave);
        if (it == eventos.end()) {
            TEvento e;
            e.Data = hora(l.Segundo);
            e.Operador = l.Operador;
            e.Operacao = Operacao(l.Operacao);
            e.Tabela = l.Tabela;
            e.IdTabela = l.IdTabela;
            it = eventos.emplace(chave, r.size()).first;
            r.push_back(std::move(e));
        }
        TCampo c;
        c.Campo = l.Campo;
        c.ValorAnterior = l.Operacao == u"I" ? QString() : Texto(l.Valor);
        // the field's next change on the row, at least a second later, holds the value this one left
        bool proxima = false;
        // If a price is changed at second 100 with 10 logged, and again at second 160 with 12
        // logged, the first change shows 10 -> 12. Insertions are passed over as they supply no
        // before value, and rows of the same second belong to the same moment. The scan stops at
        // the first match but may run to the end for each row, so long logs cost more.
        for (size_t j = i + 1; j < linhas.size(); ++j) {
            const TLinha &p = linhas[j];
            if (p.Tabela == l.Tabela && p.IdTabela == l.IdTabela && p.Operacao != u"I" && p.Segundo - l.Segundo >= 1
                && p.Campo.compare(l.Campo, Qt::CaseInsensitive) == 0) {
                c.ValorNovo = Texto(p.Valor);
                proxima = true;
                break;
            }
        }
        // No later change means the record still holds the value. A deleted record gives null
        // here, and the new value stays empty.
        if (!proxima)
            if (const std::map<QString, QVariant> *valores = atual(l.Tabela, l.IdTabela)) {
                const auto v = valores->find(l.Campo.toUpper());
                c.ValorNovo = v == valores->end() ? QString() : Texto(v->second);
            }
        r[it->second].Campos.push_back(std::move(c));
    }
    return r;
}

}

TArvoreDoRegistro::TArvoreDoRegistro(QWidget *parent, const QStringList &colunasDoEvento, const QStringList &colunasDoCampo)
    : QTreeWidget(parent), colunasDoCampo_(colunasDoCampo)
{
    setHeaderLabels(QStringList{QStringLiteral("Detalhe")} + colunasDoEvento);
    header()->resizeSection(0, 60);
    setAllColumnsShowFocus(true);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { Abrir(item); });
}

QTreeWidgetItem *TArvoreDoRegistro::AdicionarEvento(const QStringList &textos, TCampos campos)
{
    auto *item = new QTreeWidgetItem(this, QStringList{QString()} + textos);
    // the fields are read when the event opens
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // The function is kept, not its rows, so whatever it captures must stay valid until Limpar or
    // the tree's end.
    campos_[item] = std::move(campos);
    return item;
}

// The map is keyed by item pointers, so it must be emptied along with the items; clear() alone
// would leave keys to deleted items.
void TArvoreDoRegistro::Limpar()
{
    campos_.clear();
    clear();
}

QTreeWidget *TArvoreDoRegistro::DetalheDe(QTreeWidgetItem *evento) const
{
    if (!evento || !evento->isExpanded() || evento->childCount() == 0)
        return nullptr;
    return qobject_cast<QTreeWidget *>(itemWidget(evento->child(0), 0));
}

void TArvoreDoRegistro::Abrir(QTreeWidgetItem *evento)
{
    const auto c = campos_.find(evento);
    // Items that AdicionarEvento did not create have no entry and are left alone.
    if (c == campos_.end())
        return;
    qDeleteAll(evento->takeChildren());
    auto *linha = new QTreeWidgetItem(evento);
    // Without the span the grid would be squeezed into the narrow expand column.
    linha->setFirstColumnSpanned(true);
    auto *grade = new QTreeWidget(this);
    grade->setObjectName(QStringLiteral("grdDetalhe"));
    grade->setRootIsDecorated(false);
    grade->setHeaderLabels(colunasDoCampo_);
    for (const QStringList &campo : c->second())
        new QTreeWidgetItem(grade, campo);
    // the grid is as tall as its rows, up to ten of them
    const int linhas = std::min(grade->topLevelItemCount(), 10);
    // An empty grid has no row height to offer, so 20 stands in and room for one row is kept. With
    // a header of 22, three rows of 18 and a frame of 1, the height is 22 + 54 + 2 + 4 = 82.
    const int altura = grade->header()->sizeHint().height() + std::max(linhas, 1) * (grade->sizeHintForRow(0) > 0 ? grade->sizeHintForRow(0) : 20)
                       + 2 * grade->frameWidth() + 4;
    grade->setFixedHeight(altura);
    // The tree sizes a row by its item's hint, so the row needs the same height as the grid placed
    // over it.
    linha->setSizeHint(0, QSize(0, altura));
    setItemWidget(linha, 0, grade);
}
