/*
 * Reshapes, checks and writes accounting entries: a header in LCBA2Hdr and its lines in LCBA2.
 * Lines collect in the dataset of a work area, where they can be split over works, grouped or
 * scaled to a total. GravarLancamento then validates them, inserts the header to get the entry's
 * number and writes the lines under that number and the plan in force. A TLoteDeLancamentos opens
 * a run whose lookups, datasets and evaluator are shared through gLote, and TErrosDoLancamento
 * collects messages through gErros. Both globals are plain pointers without a lock, so entries
 * belong on one thread.
 */
#include "Cb/motor/Motor.h"

#include "Cb/Lancamentos.h"
#include "Cb/PlanoDeContas.h"
#include "Cb/motor/Lote_p.h"
#include "Cb/motor/Tabelas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/script/Compilador.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/db/WriteJournal.h"

#include <QHash>
#include <memory>

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace ctb {

namespace {

// The innermost living collector; while it is null, registered messages are dropped.
TErrosDoLancamento *gErros = nullptr;

// The works number of the document remembered last, or nothing while none was given. The value
// is kept, not the document: a works split made after the document's window closed still runs.
std::optional<int> gObraDoDocumento;
// Used only to compare addresses in EsquecerDocumento and never dereferenced, so it may outlive
// the dataset it points to.
const db::Dataset *gDocumentoLembrado = nullptr;

// Amounts in the entry's messages are shown as the currency: "R$ 1.234,56", "-R$ 10,00".
QString Moeda(double v)
{
    // The sign is decided after rounding: -0.004 becomes "0,00" and is shown without a minus.
    const QString corpo = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::abs(v), 'f', 2);
    return (v < 0 && corpo != u"0,00" ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + corpo;
}

QString Texto(db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(NomeDaColuna(coluna));
    return f ? f->asString() : QString();
}

double Valor(db::Dataset &d)
{
    return d.fieldByName(QStringLiteral("A02_VALOR")).asFloat();
}

// A missing column, NULL and 0 all read as 0, which the callers take as "none".
int Inteiro(db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(NomeDaColuna(coluna));
    return f && !f->isNull() ? f->value().toInt() : 0;
}

QString Lado(db::Dataset &d)
{
    return d.fieldByName(QStringLiteral("A02_D_C")).asString().trimmed();
}

// Called before the lines are walked or totalled, so that a row still being edited counts with its
// new values and is closed before the cursor moves.
void PostarSeEditando(db::Dataset &d)
{
    if (d.isEditing())
        d.post();
}

// An empty result may mean no data module, no such column or a blank parameter; a caller that
// needs the value has to test for it, as ContaIndefinida does.
QString ParametroDaEmpresa(const char *coluna)
{
    if (!ModuloDados)
        return {};
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    if (!p.isActive())
        p.open();
    const db::Field *f = p.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

QString Dia(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}

// Where a run writes its headers on a connection: the table and its columns as the catalogue
// spells them, looked up once.
struct TCabecalhosDoLote {
    QString esquema, tabela;
    QStringList colunas; // those of kColunasDoCabecalho, in its order
    QString origem;      // empty where the table has none
};

// Lives as long as the outermost TLoteDeLancamentos. What is read into it is not refreshed, so a
// change to the chart or to master data during a run is not seen until the next one.
struct TLoteDeLancamentos::Dados {
    std::map<QDate, int> planos;
    // Keyed by plan and account, since one code may exist in one plan and not in another. Negative
    // answers are kept too.
    std::map<std::pair<int, QString>, bool> contas;
    QString marcador;
    // Shared by all users of LidoNoLote, so each kind of lookup needs a prefix of its own in the
    // key.
    QHash<QString, QVariant> lidos;
    std::map<db::Connection *, std::unique_ptr<TCabecalhosDoLote>> cabecalhos;
    // each header date as it is stored, made once: making it goes through the time zone's rules
    std::map<QDate, QString> datas;
    // each connection's lines dataset, lent to one work area at a time
    std::map<db::Connection *, std::shared_ptr<db::Dataset>> linhas;
    // the history evaluator, lent to one entry at a time
    std::shared_ptr<TCompilador> compilador;
};

namespace {

// Null outside a run; whoever uses the cache has to test it and do the plain lookup instead.
TLoteDeLancamentos::Dados *gLote = nullptr;

// The account is an active analytic account of the plan, read once a run.
bool ContaNoPlanoDoLote(const QString &conta, int plano)
{
    if (!gLote)
        return ContaNoPlano(conta, plano);
    const auto chave = std::make_pair(plano, conta);
    auto it = gLote->contas.find(chave);
    if (it == gLote->contas.end())
        it = gLote->contas.emplace(chave, ContaNoPlano(conta, plano)).first;
    return it->second;
}

}

// Pass literals only: a reused buffer would get the name first stored for its address. Use the
// reference at once, because a later insertion into the hash may move the string it refers to.
const QString &NomeDaColuna(const char *coluna)
{
    // keyed by the literal's address: the engine's column names are literals
    thread_local QHash<const char *, QString> nomes;
    auto it = nomes.constFind(coluna);
    if (it == nomes.cend())
        it = nomes.insert(coluna, QString::fromLatin1(coluna));
    return it.value();
}

QVariant LidoNoLote(const QString &chave, const std::function<QVariant()> &ler)
{
    if (!gLote)
        return ler();
    auto it = gLote->lidos.constFind(chave);
    // `ler` runs before the insertion, so a lookup that throws leaves nothing cached and is tried
    // again next time. An empty answer is cached like any other.
    if (it == gLote->lidos.cend())
        it = gLote->lidos.insert(chave, ler());
    return it.value();
}

// The use count is the lending mark. At 1 only the run holds the evaluator; the copy returned
// raises it to 2, and until the borrower drops that copy others get null.
std::shared_ptr<TCompilador> CompiladorDoLote()
{
    if (!gLote)
        return nullptr;
    if (!gLote->compilador)
        gLote->compilador = std::make_shared<TCompilador>();
    return gLote->compilador.use_count() == 1 ? gLote->compilador : nullptr;
}

namespace {

// The values in InserirCabecalhoDoLote are given by position, so this order and that list have to
// change together.
const char *const kColunasDoCabecalho[] = {"Data", "Filial", "SCP", "Tipo", "ChaveDocrec", "ChaveDocpag", "ChaveDocrecvc",
                                          "ChaveDocpagvc", "ChaveDiario"};

// A run's header: one row write of the same shape entry after entry, which the session keeps
// prepared, with nothing read back but the identity the engine gives the row (the header's other
// columns are what was written, and nothing reads its defaults). Its rights are checked as any
// row write's, and the trigger of the closed period runs on it as on every insert.
int InserirCabecalhoDoLote(db::Connection &conexao, const TCabecalhoDoLancamento &c)
{
    std::unique_ptr<TCabecalhosDoLote> &onde = gLote->cabecalhos[&conexao];
    if (!onde) {
        const db::Catalog catalogo = conexao.catalog();
        const auto tabela = catalogo.locate(QStringLiteral("LCBA2Hdr"));
        if (!tabela)
            throw EErro(QStringLiteral("A tabela 'LCBA2Hdr' não existe"));
        auto novo = std::make_unique<TCabecalhosDoLote>();
        novo->esquema = tabela->first;
        novo->tabela = tabela->second;
        const std::vector<db::ColumnInfo> colunas = catalogo.columns(novo->tabela, novo->esquema);
        // Compares without regard to case but returns the catalogue's spelling, which is what the
        // insert then uses. No match gives an empty string.
        const auto nomeNaTabela = [&colunas](const char *nome) {
            for (const db::ColumnInfo &ci : colunas)
                if (ci.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                    return ci.name;
            return QString();
        };
        for (const char *nome : kColunasDoCabecalho) {
            const QString n = nomeNaTabela(nome);
            if (n.isEmpty())
                throw EErro(QStringLiteral("A coluna '%1' não existe na tabela 'LCBA2Hdr'").arg(QLatin1String(nome)));
            novo->colunas << n;
        }
        novo->origem = nomeNaTabela("Origem");
        // Stored only once every required column has been found. If a check above throws, the slot
        // stays empty and the next entry looks the table up again.
        onde = std::move(novo);
    }
    // A key of zero or less means no link and is stored as NULL, never as 0.
    const auto chave = [](int valor) { return valor > 0 ? QVariant(valor) : QVariant(); };
    db::RowWrite w;
    w.op = db::RowWrite::Op::Insert;
    w.schema = onde->esquema;
    w.table = onde->tabela;
    w.columns = onde->colunas;
    const QString filial = c.Filial.trimmed();
    // as the dataset layer stores a date and time
    QVariant data;
    if (c.Data.isValid()) {
        auto it = gLote->datas.find(c.Data);
        if (it == gLote->datas.end())
            it = gLote->datas.emplace(c.Data, db::isoDateTime(c.Data.startOfDay())).first;
        data = it->second;
    }
    w.values = {data,
                filial.isEmpty() ? QVariant() : QVariant(filial),
                chave(c.SCP),
                c.Tipo,
                chave(c.ChaveDocrec),
                chave(c.ChaveDocpag),
                chave(c.ChaveDocrecvc),
                chave(c.ChaveDocpagvc),
                chave(c.ChaveDiario)};
    // Origem is the one optional column: it joins the insert only when the table has it and the
    // entry gives a value. Column and value have to be added together.
    if (!c.Origem.isEmpty() && !onde->origem.isEmpty()) {
        w.columns << onde->origem;
        w.values << c.Origem;
    }
    const db::RowWritten feito = conexao.session().writeRow(conexao, w);
    db::WriteJournal::noteRow(onde->tabela, nullptr);
    return int(feito.identity);
}

}

// `proprio_` is true only when no run was open. A nested object therefore leaves `d_` null and
// works on the outer run's data, which is how GravarLancamento can open a run inside another.
TLoteDeLancamentos::TLoteDeLancamentos() : d_(nullptr), proprio_(!gLote)
{
    // The run's data belongs to the outermost run.
    if (proprio_)
        gLote = d_ = new Dados;
}

// Only the owner ends the run. The pointer is cleared before the delete, so nothing reached from
// the destructors finds a half-destroyed run. A work area still holding the run's lines dataset
// keeps it alive through its shared_ptr.
TLoteDeLancamentos::~TLoteDeLancamentos()
{
    if (proprio_) {
        gLote = nullptr;
        delete d_;
    }
}

// Collectors nest: the new one becomes active and remembers the one before. They must end in
// reverse order, as stack objects do, or gErros would point to a dead one.
TErrosDoLancamento::TErrosDoLancamento() : anterior_(gErros)
{
    gErros = this;
}

// Hands its messages to the enclosing collector, leaving out those already there, so an error met
// in an inner step still reaches whoever reports at the end.
TErrosDoLancamento::~TErrosDoLancamento()
{
    gErros = anterior_;
    if (anterior_)
        for (const QString &erro : erros_)
            if (!anterior_->erros_.contains(erro))
                anterior_->erros_.append(erro);
}

void TErrosDoLancamento::Registrar(const QString &erro)
{
    // A faulty template is met once per line that uses it: the operator reads it once.
    if (gErros && !gErros->erros_.contains(erro))
        gErros->erros_.append(erro);
}

// An area uses either its own `linhas` or the run's dataset in `doLote`. The reference qryLcba2 is
// bound to one of them at construction and never changes.
struct TMDContabilizacao::Dados {
    db::Dataset cabecalho{QStringLiteral("qryLcba2Hdr")};
    db::Dataset linhas{QStringLiteral("qryLcba2")};
    std::shared_ptr<db::Dataset> doLote; // the run's lines dataset, while this area holds it
};

namespace {

// The parameter is typed but left NULL. A comparison with NULL matches no row, so opening the
// statement yields the table's columns and no lines.
void PrepararDaArea(db::Dataset &d, db::Connection &empresa, const char *sql)
{
    d.setConnection(&empresa);
    d.setSql(QString::fromLatin1(sql));
    db::Param &p = d.paramByName(QStringLiteral("NUMLCT"));
    p.setType(db::FieldType::Integer);
    p.setValue(QVariant());
}

void AbrirLinhasDaArea(db::Dataset &linhas)
{
    // Set before opening, so posts on the lines stay in the cache until GravarLancamento sends
    // them.
    linhas.setLockType(db::LockType::BatchOptimistic);
    linhas.open();
    // Lines wait in the cache for their entry's number, stamped just before they are applied.
    if (db::Field *f = linhas.findField(QStringLiteral("A02_NUMLCT")))
        f->setRequired(false);
}

// The lines dataset of a new work area: inside a run, the run's own emptied, unless another area
// holds it; opening the lines' statement (its table and columns looked up) for every entry is
// most of what an empty work area costs.
db::Dataset &LinhasDaArea(db::Connection &empresa, TMDContabilizacao::Dados &area);

}

// `d_` is created inside the first initialiser because both references need it. Members are
// initialised in declaration order, so qryLcba2Hdr has to stay declared before qryLcba2.
TMDContabilizacao::TMDContabilizacao(db::Connection &empresa)
    : qryLcba2Hdr((d_ = new Dados)->cabecalho), qryLcba2(LinhasDaArea(empresa, *d_))
{
    // its statement is given when a header is posted through it: inside a run none is
    qryLcba2Hdr.setConnection(&empresa);
}

namespace {

db::Dataset &LinhasDaArea(db::Connection &empresa, TMDContabilizacao::Dados &area)
{
    if (gLote) {
        // Held by reference and not by copy: a copy would raise the use count and the test for 1
        // below would never succeed.
        std::shared_ptr<db::Dataset> &l = gLote->linhas[&empresa];
        if (!l) {
            l = std::make_shared<db::Dataset>(QStringLiteral("qryLcba2"));
            PrepararDaArea(*l, empresa, "select * from lcba2 where a02_numlct=:NUMLCT");
        }
        // A count of 1 means no other area holds the dataset. If one does, the code falls through
        // and this area opens a dataset of its own.
        if (l.use_count() == 1) {
            if (!l->isActive())
                AbrirLinhasDaArea(*l);
            else {
                // An entry given up halfway may have left a row in edit and lines in the cache.
                // Both are discarded first, so none of them ends up in the next entry.
                if (l->isEditing())
                    l->cancel();
                if (l->updatesPending())
                    l->cancelUpdates();
                l->emptyKeepingFields();
            }
            // This copy is what marks the dataset as lent; it is given back when the area's Dados
            // is deleted.
            area.doLote = l;
            return *l;
        }
    }
    PrepararDaArea(area.linhas, empresa, "select * from lcba2 where a02_numlct=:NUMLCT");
    AbrirLinhasDaArea(area.linhas);
    return area.linhas;
}

}

// Lines never written are thrown away with the area. The catch is needed because an exception
// leaving a destructor ends the program. Deleting `d_` also frees the run's dataset for the next
// area.
TMDContabilizacao::~TMDContabilizacao()
{
    try {
        if (qryLcba2.isActive() && qryLcba2.updatesPending())
            qryLcba2.cancelUpdates();
    } catch (...) {
    }
    delete d_;
}

// The placeholder account is the chart's mask without its dots: a mask "#.#.##" gives "####".
// Lines without an account are posted on it and ValidarLancamento refuses them by the same text. A
// blank mask throws, since an empty placeholder could mark nothing.
QString TContabilizacao::ContaIndefinida()
{
    if (gLote && !gLote->marcador.isEmpty())
        return gLote->marcador;
    QString marcador = ParametroDaEmpresa("MASCPCONTA").trimmed();
    marcador.remove(u'.');
    if (marcador.isEmpty())
        throw EErro(QStringLiteral("Máscara do Plano de Contas não está definida"));
    if (gLote)
        gLote->marcador = marcador;
    return marcador;
}

QString TContabilizacao::ObterContaOuIndefinida(const QString &conta)
{
    const QString c = conta.trimmed();
    return c.isEmpty() ? ContaIndefinida() : c;
}

// Judges by the table the dataset reads: the first name after FROM in its statement, or
// tableName() when it has none. "select * from dbo.DOCRECVC" gives "DOCRECVC" and true. Any name
// not starting with DOCREC, or none found, gives false. `tabela` receives the name in upper case.
bool TContabilizacao::EhDocumentoAReceber(db::Dataset &d, QString *tabela)
{
    QString nome;
    const QString sql = d.sqlText();
    // a run asks this of the same statement entry after entry
    thread_local QString ultimoSql, ultimoNome;
    // The null test tells a cache never filled from one holding a statement; the last statement
    // alone is kept.
    if (sql.trimmed().isEmpty()) {
        nome = d.tableName().toUpper();
    } else if (!ultimoSql.isNull() && sql == ultimoSql) {
        nome = ultimoNome;
    } else {
        static const QRegularExpression de(QStringLiteral("\\bfrom\\s+(?:dbo\\.)?\\[?([A-Za-z0-9_]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = de.match(sql);
        if (m.hasMatch())
            nome = m.captured(1).toUpper();
        ultimoSql = sql;
        ultimoNome = nome;
    }
    if (tabela)
        *tabela = nome;
    return nome.left(6) == u"DOCREC";
}

void TContabilizacao::LancarDiferencaNaUltimaLinha(double diferenca, db::Dataset &linhas)
{
    if (std::abs(diferenca) <= kTolerancia || linhas.isEmpty())
        return;
    PostarSeEditando(linhas);
    linhas.last();
    linhas.edit();
    linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(Valor(linhas) + diferenca);
    linhas.post();
}

// Works in two ways: with `documento` it remembers that document's works number, with `linha` it
// prefers the line's own and falls back to the remembered one. While no document is remembered the
// answer is 0, whatever the line holds.
int TContabilizacao::ObterObra(db::Dataset *linha, db::Dataset *documento)
{
    if (documento) {
        gDocumentoLembrado = documento;
        gObraDoDocumento = Inteiro(*documento, "Obra");
    }
    if (!gObraDoDocumento)
        return 0;
    if (linha) {
        if (const int obra = Inteiro(*linha, "Obra"); obra > 0)
            return obra;
    }
    return *gObraDoDocumento;
}

// Null forgets in any case. A given document is forgotten only if it is the one remembered, so a
// document going away does not erase another remembered after it.
void TContabilizacao::EsquecerDocumento(const db::Dataset *documento)
{
    if (!documento || documento == gDocumentoLembrado) {
        gDocumentoLembrado = nullptr;
        gObraDoDocumento.reset();
    }
}

// Turns cost-centre rows into shares per works. Rows of 60 for works 1, 30 for works 2 and 10 for
// works 1 give 70 with share 0.7 and 30 with share 0.3. Without such rows the list is one item
// with the document's full value and share 1.
std::vector<TObra> TContabilizacao::CriarListaObras(db::Dataset *linhasCC, db::Dataset &documento)
{
    std::vector<TObra> lista;
    if (!linhasCC) {
        const double valor = documento.fieldByName(QStringLiteral("VALOR")).asFloat();
        lista.push_back({ObterObra(nullptr, &documento), valor, 1.0});
        return lista;
    }
    // Called for its side effect: the rows below that name no works fall back to this document's
    // number.
    ObterObra(nullptr, &documento);
    double soma = 0;
    for (linhasCC->first(); !linhasCC->eof(); linhasCC->next()) {
        const double valor = linhasCC->fieldByName(QStringLiteral("VALOR")).asFloat();
        const int obra = ObterObra(linhasCC, nullptr);
        // A linear search keeps the works in order of first appearance, and DistribuirPorObra
        // creates its lines in that order.
        auto it = std::find_if(lista.begin(), lista.end(), [obra](const TObra &o) { return o.Obra == obra; });
        if (it == lista.end())
            lista.push_back({obra, valor, 0});
        else
            it->Valor += valor;
        soma += valor;
    }
    // Rows that sum to nothing give every works no share: the split is meaningless there.
    for (TObra &o : lista)
        o.Parcela = soma > kTolerancia ? o.Valor / soma : 0.0;
    return lista;
}

void TContabilizacao::DistribuirPorObra(const std::vector<TObra> &obras, db::Dataset &linhas)
{
    if (obras.empty() || linhas.isEmpty())
        return;
    PostarSeEditando(linhas);
    const double v = Valor(linhas);
    if (obras.size() == 1 && obras.front().Obra <= 0 && obras.front().Parcela == 1.0 && Arredondar(v) == v) {
        // one share of no works on a line of none: the split would leave it as it is
        const db::Field *obra = linhas.findField(QStringLiteral("Obra"));
        if (!obra || obra->isNull())
            return;
    }
    // Copied before the first edit, because each append moves to a blank row. With a single works
    // nothing is appended, so nothing is saved.
    std::vector<std::pair<QString, QVariant>> salvos;
    for (int i = 0; i < linhas.fieldCount() && obras.size() > 1; ++i) {
        const db::Field &f = linhas.field(i);
        // The line's identity is the database's: a copy of it would be a second row of one key.
        if (f.kind() == db::FieldKind::Data && f.fieldName().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            salvos.emplace_back(f.fieldName(), f.value());
    }
    double soma = 0;
    bool primeira = true;
    for (const TObra &o : obras) {
        // The first share reuses the original line; only the further ones are new, so no line has
        // to be deleted.
        if (primeira) {
            linhas.edit();
        } else {
            linhas.append();
            for (const auto &[nome, valor] : salvos)
                if (!valor.isNull())
                    linhas.fieldByName(nome).setValue(valor);
        }
        primeira = false;
        if (db::Field *f = linhas.findField(QStringLiteral("Obra")))
            f->setValue(o.Obra > 0 ? QVariant(o.Obra) : QVariant());
        const double parte = Arredondar(v * o.Parcela);
        linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(parte);
        soma += parte;
        linhas.post();
    }
    // Keeps the split equal to the original amount. If all shares are 0, the parts are 0 too and
    // the whole amount lands on the last line. The limit sits just under one cent, so
    // floating-point noise is ignored.
    const double resto = Arredondar(v - soma);
    if (std::abs(resto) > 0.009) {
        linhas.edit();
        linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(Arredondar(Valor(linhas) + resto));
        linhas.post();
    }
}

// Gives all lines one works number, overwriting what they had; zero or less clears it to NULL.
void TContabilizacao::AtribuirObra(db::Dataset &linhas, int obra)
{
    PostarSeEditando(linhas);
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        linhas.edit();
        linhas.fieldByName(QStringLiteral("Obra")).setValue(obra > 0 ? QVariant(obra) : QVariant());
        linhas.post();
    }
}

// Merges lines alike in side, account, cost centre, person, works and branch. Debits of 40 and 60
// on one account become one of 100, while a debit and a credit on it both stay. The lines are
// rebuilt from the groups, so a column not set in the last loop is lost.
void TContabilizacao::Agrupar(db::Dataset &linhas)
{
    if (!linhas.isActive() || linhas.isEmpty())
        return;
    PostarSeEditando(linhas);
    const bool temObra = linhas.findField(QStringLiteral("Obra")) != nullptr;
    // lines posted on different branches stay apart, each on its own
    const bool temFilial = linhas.findField(QStringLiteral("Filial")) != nullptr;
    using Chave = std::tuple<QString, QString, QString, int, int, QString>;
    // What the key does not cover: the texts come from the first line of the group, and only the
    // amounts are added up.
    struct Grupo {
        QString historico, observacao, tipo;
        double soma = 0;
    };
    // An ordered map, so the new lines follow the key: credits before debits, then by account.
    std::map<Chave, Grupo> grupos;
    linhas.disableControls();
    RegistrarLog(QStringLiteral("Início do agrupamento das linhas"));
    try {
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            const Chave chave{Lado(linhas), Texto(linhas, "A02_CODCTA"), Texto(linhas, "CONTACC"), Inteiro(linhas, "NUMCAD"),
                              temObra ? Inteiro(linhas, "Obra") : 0, temFilial ? Texto(linhas, "Filial") : QString()};
            auto [it, nova] = grupos.try_emplace(chave);
            if (nova)
                it->second = {Texto(linhas, "A02_HISTOR"), Texto(linhas, "A02_CODDOC"), Texto(linhas, "Tipo"), 0};
            it->second.soma += Valor(linhas);
        }
        // The old lines go only after all of them have been read; from here on the groups are the
        // sole copy.
        while (!linhas.isEmpty()) {
            linhas.first();
            linhas.remove();
        }
        for (const auto &[chave, g] : grupos) {
            const auto &[lado, conta, cc, numcad, obra, filial] = chave;
            linhas.append();
            linhas.fieldByName(QStringLiteral("A02_D_C")).setValue(lado);
            linhas.fieldByName(QStringLiteral("A02_CODCTA")).setValue(conta);
            linhas.fieldByName(QStringLiteral("A02_HISTOR")).setValue(g.historico);
            linhas.fieldByName(QStringLiteral("CONTACC")).setValue(cc.isEmpty() ? QVariant() : QVariant(cc));
            linhas.fieldByName(QStringLiteral("A02_CODDOC")).setValue(g.observacao.isEmpty() ? QVariant() : QVariant(g.observacao));
            linhas.fieldByName(QStringLiteral("Tipo")).setValue(g.tipo);
            linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(g.soma);
            if (numcad > 0)
                linhas.fieldByName(QStringLiteral("NUMCAD")).setValue(numcad);
            if (temObra && obra > 0)
                linhas.fieldByName(QStringLiteral("Obra")).setValue(obra);
            if (temFilial && !filial.isEmpty())
                linhas.fieldByName(QStringLiteral("Filial")).setValue(filial);
            linhas.post();
        }
    } catch (...) {
        // disableControls has to be undone on this path too, or the screen bound to the lines
        // would stay frozen after an error.
        RegistrarLog(QStringLiteral("Fim do agrupamento das linhas"));
        linhas.enableControls();
        throw;
    }
    RegistrarLog(QStringLiteral("Fim do agrupamento das linhas"));
    linhas.first();
    linhas.enableControls();
}

// Scales each side on its own so that it adds up to `total`. Three debits of 10 for a total of 100
// become 33.33 each, and the 0.01 left over goes to the first debit, if it exceeds kTolerancia.
void TContabilizacao::AjustarValorTotal(db::Dataset &linhas, double total)
{
    if (!linhas.isActive() || linhas.isEmpty())
        return;
    PostarSeEditando(linhas);
    linhas.disableControls();
    try {
        double sd = 0, sc = 0;
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            const QString lado = Lado(linhas);
            if (lado == u"D")
                sd += Valor(linhas);
            else if (lado == u"C")
                sc += Valor(linhas);
        }
        // A side that adds up to nothing keeps the factor 1, which avoids a division by zero; its
        // lines stay as they are apart from rounding.
        const double fd = sd > kTolerancia ? total / sd : 1.0;
        const double fc = sc > kTolerancia ? total / sc : 1.0;
        if (fd != 1.0 || fc != 1.0) {
            // Both start at the total and lose each rounded amount, so what is left is the
            // rounding error of that side.
            double rd = total, rc = total;
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                const QString lado = Lado(linhas);
                if (lado != u"D" && lado != u"C")
                    continue;
                const double novo = Arredondar(Valor(linhas) * (lado == u"C" ? fc : fd));
                (lado == u"C" ? rc : rd) -= novo;
                linhas.edit();
                linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(novo);
                linhas.post();
            }
            // A second pass hands out what is left and stops as soon as both sides are settled. A
            // side without lines keeps its remainder, and the loop simply reaches the end.
            for (linhas.first(); !linhas.eof() && (std::abs(rd) > kTolerancia || std::abs(rc) > kTolerancia); linhas.next()) {
                const QString lado = Lado(linhas);
                double &resto = lado == u"C" ? rc : rd;
                if ((lado != u"D" && lado != u"C") || std::abs(resto) <= kTolerancia)
                    continue;
                linhas.edit();
                linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(Arredondar(Valor(linhas) + resto));
                linhas.post();
                // Cleared so that the remainder is given once, to the first line of its side.
                resto = 0;
            }
        }
    } catch (...) {
        linhas.enableControls();
        throw;
    }
    linhas.first();
    linhas.enableControls();
}

// A check on the totals alone. Here every side other than "D" counts as credit, unlike
// ValidarLancamento, which refuses other letters. A closed or empty dataset fails on the debit
// total.
void TContabilizacao::VerificarTotaisLancamento(db::Dataset &linhas)
{
    PostarSeEditando(linhas);
    double td = 0, tc = 0;
    if (linhas.isActive())
        for (linhas.first(); !linhas.eof(); linhas.next())
            (Lado(linhas) == u"D" ? td : tc) += Valor(linhas);
    if (td < kTolerancia)
        throw EErro(QStringLiteral("Total de débitos deve ser maior que zero"));
    if (tc < kTolerancia)
        throw EErro(QStringLiteral("Total de créditos deve ser maior que zero"));
    if (std::abs(td - tc) > kTolerancia)
        throw EErro(QStringLiteral("Total de débitos, ") + Moeda(td) + QStringLiteral(", não coincide com total de créditos que é de ")
                    + Moeda(tc));
}

// An invalid date selects the working plan, a valid one the plan in force on that day, looked up
// once per date in a run.
int TContabilizacao::PlanoNaData(const QDate &data)
{
    int plano = 0;
    if (!data.isValid()) {
        plano = PlanoDeTrabalho();
    } else if (gLote) {
        auto it = gLote->planos.find(data);
        if (it == gLote->planos.end())
            it = gLote->planos.emplace(data, ObterNumeroPlano(data)).first;
        plano = it->second;
    } else {
        plano = ObterNumeroPlano(data);
    }
    // Tested after the cache, so a day without a plan throws each time and not only on its first
    // lookup.
    if (plano <= 0) {
        // Lines of no plan would be found by no report.
        if (data.isValid())
            throw EErro(QStringLiteral("Não há plano de contas em vigor em ") + Dia(data));
        throw EErro(QStringLiteral("Não há plano de contas de trabalho selecionado"));
    }
    return plano;
}

// Refuses an entry before anything is written. Line by line it checks account, side and amount,
// then that debits equal credits and, on request, that they match `total`. An empty entry passes
// unless a total is to be checked and is not zero.
void TContabilizacao::ValidarLancamento(db::Dataset &linhas, const QDate &data, double total, bool conferirTotal)
{
    PostarSeEditando(linhas);
    if (!linhas.isActive() || linhas.isEmpty()) {
        if (conferirTotal && std::abs(total) > kTolerancia)
            throw EErro(QStringLiteral("Valor total do lançamento contábil (") + Moeda(total)
                        + QStringLiteral(") não confere com total de crédito/débito (") + Moeda(0) + u')');
        return;
    }
    const int plano = PlanoNaData(data);
    const QString marcador = ContaIndefinida();
    // The cursor and the controls are put back after success and after failure alike, so the
    // operator returns to the line he was on.
    const db::Bookmark marca = linhas.bookmark();
    linhas.disableControls();
    // Remembers the answer for each account during this call, which also helps where no run is
    // open and each check would go to the plan again.
    std::map<QString, bool> vistas;
    double td = 0, tc = 0;
    const auto restaurar = [&] {
        if (linhas.bookmarkValid(marca))
            linhas.gotoBookmark(marca);
        linhas.enableControls();
    };
    try {
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            const QString conta = Texto(linhas, "A02_CODCTA").trimmed();
            const QString tipo = Texto(linhas, "Tipo").trimmed();
            QString mensagem;
            if (conta.isEmpty() || conta == marcador) {
                mensagem = QStringLiteral("Há conta indefinida no lançamento contábil. Favor preencher a conta contábil específica ");
            } else {
                auto it = vistas.find(conta);
                if (it == vistas.end())
                    it = vistas.emplace(conta, ContaNoPlanoDoLote(conta, plano)).first;
                if (!it->second)
                    mensagem = QStringLiteral("Conta '") + conta
                               + QStringLiteral("' do lançamento contábil não existe no plano de contas selecionado. Verifique a conta");
            }
            if (!mensagem.isEmpty())
                throw EErro(mensagem + DicaDoTipo(tipo));
            const QString lado = Lado(linhas);
            const double valor = Valor(linhas);
            // Any side but these two would be read as credit by one report and ignored by another.
            if (lado != u"D" && lado != u"C")
                throw EErro(QStringLiteral("Lado '") + lado + QStringLiteral("' da conta '") + conta
                            + QStringLiteral("' do lançamento contábil não é débito (D) nem crédito (C)"));
            // isfinite is needed because a comparison with NaN is false, so NaN would pass both
            // this test and the balance tests below. Negatives within kTolerancia are let through
            // as rounding noise.
            if (!std::isfinite(valor) || valor < -kTolerancia)
                throw EErro(QStringLiteral("Valor negativo (") + Moeda(valor) + QStringLiteral(") na conta '") + conta
                            + QStringLiteral("' do lançamento contábil"));
            (lado == u"D" ? td : tc) += valor;
        }
    } catch (...) {
        restaurar();
        throw;
    }
    // Done before the checks on the totals, because they throw outside the try and would leave the
    // controls disabled.
    restaurar();
    if (std::abs(td - tc) > kTolerancia)
        throw EErro(QStringLiteral("Débito (") + Moeda(td) + QStringLiteral(") não fecha com crédito (") + Moeda(tc)
                    + QStringLiteral(") no lançamento contábil"));
    // Comparing the credits is enough: by now debits and credits agree within kTolerancia.
    if (conferirTotal && std::abs(total - tc) > kTolerancia)
        throw EErro(QStringLiteral("Valor total do lançamento contábil (") + Moeda(total)
                    + QStringLiteral(") não confere com total de crédito/débito (") + Moeda(tc) + u')');
}

// The plan is determined first, so a date without one throws before any line is changed.
void TContabilizacao::AtribuirNUMPLC(db::Dataset &linhas, const QDate &data)
{
    const int plano = PlanoNaData(data);
    PostarSeEditando(linhas);
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        linhas.edit();
        linhas.fieldByName(QStringLiteral("NUMPLC")).setValue(plano);
        linhas.post();
    }
}

namespace {

// The work area's own lines, which nothing reads once they are written: inserted by one statement
// a few dozen at a time, where the batch would write each row and read its identity back. Only
// the columns some line fills are named (the table has no defaults to lose); the cache is then
// emptied, so the lines cannot be written twice. The entry's number and plan go into every row
// as it is written, not through an edit of each line the cache would then throw away. A line
// that names no branch of its own is posted on its entry's.
void InserirLinhasDaArea(db::Dataset &linhas, int numlct, int plano, const QVariant &filial)
{
    if (!linhas.isActive() || linhas.isEmpty() || !linhas.connection())
        return;
    PostarSeEditando(linhas);
    // Positions of the columns to write. The row's identity is left out because the database
    // assigns it, and so are fields that are not stored data.
    std::vector<int> colunas;
    std::vector<QVariantList> valores;
    for (int i = 0; i < linhas.fieldCount(); ++i) {
        const db::Field &f = linhas.field(i);
        if (f.kind() == db::FieldKind::Data && f.fieldName().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            colunas.push_back(i);
    }
    const db::Field *numero = linhas.findField(QStringLiteral("A02_NUMLCT"));
    const db::Field *doPlano = linhas.findField(QStringLiteral("NUMPLC"));
    const db::Field *daFilial = linhas.findField(QStringLiteral("Filial"));
    // Lines without these two columns could be tied neither to their entry nor to a plan, so
    // nothing is inserted.
    if (!numero || !doPlano)
        throw EErro(QStringLiteral("As linhas do lançamento contábil não têm número nem plano"));
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        QVariantList v;
        v.reserve(qsizetype(colunas.size()));
        for (int i : colunas) {
            const db::Field &f = linhas.field(i);
            // Fields are told apart by address. A line's own branch wins; a blank one takes the
            // header's, which may itself be NULL.
            if (&f == daFilial)
                v.append(f.asString().trimmed().isEmpty() ? filial : QVariant(f.asString().trimmed()));
            else
                v.append(&f == numero ? QVariant(numlct) : &f == doPlano ? QVariant(plano) : f.value());
        }
        valores.push_back(std::move(v));
    }
    // A column counts as used when at least one line fills it. The test spans all lines, so every
    // statement of this entry names the same columns.
    std::vector<size_t> usadas;
    for (size_t j = 0; j < colunas.size(); ++j)
        if (std::any_of(valores.begin(), valores.end(), [j](const QVariantList &v) { return !v.at(qsizetype(j)).isNull(); }))
            usadas.push_back(j);
    QStringList nomes;
    for (size_t j : usadas)
        nomes << linhas.field(colunas[j]).fieldName();
    // 95 lines go out as statements of 40, 40 and 15.
    constexpr size_t kPorComando = 40;
    // an entry's statement is mostly the last one's again: its text is made once
    thread_local QString ultimasColunas, ultimoTexto;
    thread_local size_t ultimasLinhas = 0;
    db::Connection &conexao = *linhas.connection();
    const QString colunasDoTexto = nomes.join(u',');
    for (size_t inicio = 0; inicio < valores.size(); inicio += kPorComando) {
        const size_t fim = std::min(valores.size(), inicio + kPorComando);
        // The text depends only on the columns and the number of rows. Of 40, 40 and 15 the second
        // reuses the first's text and the third is built anew.
        if (fim - inicio != ultimasLinhas || colunasDoTexto != ultimasColunas || ultimoTexto.isEmpty()) {
            QString sql = QStringLiteral("insert into LCBA2 (") + colunasDoTexto + QStringLiteral(") values ");
            int n = 0;
            for (size_t r = inicio; r < fim; ++r) {
                sql += r == inicio ? QStringLiteral("(") : QStringLiteral(", (");
                for (size_t k = 0; k < usadas.size(); ++k)
                    sql += (k ? QStringLiteral(", :v") : QStringLiteral(":v")) + QString::number(n++);
                sql += u')';
            }
            ultimoTexto = sql;
            ultimasColunas = colunasDoTexto;
            ultimasLinhas = fim - inicio;
        }
        // the values by their place: ":v<n>" is the n-th of the rows' used columns
        const size_t porLinha = usadas.size();
        const db::ParamLookup valor = [&](const QString &nome) {
            bool ok = false;
            // The number counts across the rows of this statement. With 3 used columns, v7 is row
            // 7 / 3 = 2 and column 7 % 3 = 1, both counted from zero. A name outside the range
            // gives NULL.
            const qsizetype n = QStringView(nome).mid(1).toLongLong(&ok);
            if (!ok || n < 0 || size_t(n) >= (fim - inicio) * porLinha)
                return QVariant();
            return valores[inicio + size_t(n) / porLinha].at(qsizetype(usadas[size_t(n) % porLinha]));
        };
        db::WriteJournal::noteStatement(ultimoTexto);
        conexao.session().execute(conexao, ultimoTexto, valor, conexao.commandTimeout());
    }
    // Runs only when all statements have succeeded; after an exception the lines are still in the
    // cache.
    linhas.cancelUpdates();
}

}

// The order is fixed: validate, insert the header, take its number, find the plan, write the
// lines. No transaction is begun here, so after a failure past the header the caller has to roll
// back. Returns the entry's number.
int TContabilizacao::GravarLancamento(TMDContabilizacao &area, const TCabecalhoDoLancamento &c, db::Dataset &linhas, double total,
                                      bool conferirTotal)
{
    // Must be read before `lote` is created below: that object makes gLote non-null, and a single
    // entry would then take the run's header path.
    const bool noLote = gLote && area.qryLcba2Hdr.connection();
    // the plan of the entry's date read once for its check and its lines
    TLoteDeLancamentos lote;
    PostarSeEditando(linhas);
    // Comes before the header, so a refused entry leaves no header behind and uses up no number.
    ValidarLancamento(linhas, c.Data, total, conferirTotal);
    int numlct = 0;
    QDate data = c.Data;
    if (noLote) {
        numlct = InserirCabecalhoDoLote(*area.qryLcba2Hdr.connection(), c);
    } else {
        db::Dataset &h = area.qryLcba2Hdr;
        // Prepared at the first header posted through this area and kept open for the next ones.
        if (!h.isActive()) {
            PrepararDaArea(h, *h.connection(), "select * from lcba2hdr where numlct=:NUMLCT");
            h.open();
        }
        // A header left in edit by an earlier failed attempt is dropped, not posted.
        if (h.isEditing())
            h.cancel();
        h.append();
        const auto chave = [&h](const char *coluna, int valor) {
            h.fieldByName(QString::fromLatin1(coluna)).setValue(valor > 0 ? QVariant(valor) : QVariant());
        };
        h.fieldByName(QStringLiteral("Data")).setValue(c.Data.startOfDay());
        h.fieldByName(QStringLiteral("Filial")).setValue(c.Filial.trimmed().isEmpty() ? QVariant() : QVariant(c.Filial.trimmed()));
        chave("SCP", c.SCP);
        h.fieldByName(QStringLiteral("Tipo")).setValue(c.Tipo);
        chave("ChaveDocrec", c.ChaveDocrec);
        chave("ChaveDocpag", c.ChaveDocpag);
        chave("ChaveDocrecvc", c.ChaveDocrecvc);
        chave("ChaveDocpagvc", c.ChaveDocpagvc);
        chave("ChaveDiario", c.ChaveDiario);
        if (!c.Origem.isEmpty())
            if (db::Field *origem = h.findField(QStringLiteral("Origem")))
                origem->setValue(c.Origem);
        h.post();
        // The identity reported by the insert comes first; the NUMLCT column of the posted row is
        // the fallback.
        numlct = h.lastIdentity().toInt();
        if (numlct < 1)
            numlct = Inteiro(h, "NUMLCT");
        // The plan has to match the date the table actually holds, so the one read back takes
        // precedence when valid.
        if (const QDate gravada = h.fieldByName(QStringLiteral("Data")).asDateTime().date(); gravada.isValid())
            data = gravada;
    }
    // Without a number the lines could not be tied to the header, so nothing further is written.
    if (numlct < 1)
        throw EErro(QStringLiteral("Numeração automática do lançamento contábil não foi realizada"));
    const int plano = PlanoNaData(data);
    const QVariant filial = c.Filial.trimmed().isEmpty() ? QVariant() : QVariant(c.Filial.trimmed());
    // The grouped insert is meant for the area's own cached lines only, recognised by address. Any
    // other dataset, such as one the caller goes on using, is stamped row by row below.
    if (&linhas == &area.qryLcba2 && linhas.lockType() == db::LockType::BatchOptimistic) {
        InserirLinhasDaArea(linhas, numlct, plano, filial);
        return numlct;
    }
    // The field object is fetched once and gives the value of whichever row is current inside the
    // loop. Lines that name a branch keep it.
    db::Field *daFilial = linhas.findField(QStringLiteral("Filial"));
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        linhas.edit();
        linhas.fieldByName(QStringLiteral("A02_NUMLCT")).setValue(numlct);
        linhas.fieldByName(QStringLiteral("NUMPLC")).setValue(plano);
        if (daFilial && daFilial->asString().trimmed().isEmpty())
            daFilial->setValue(filial);
        linhas.post();
    }
    // In a batch dataset the posts above only reached the cache; this sends them to the table.
    if (linhas.lockType() == db::LockType::BatchOptimistic)
        linhas.applyUpdates();
    return numlct;
}

}
