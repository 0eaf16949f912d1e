/*
 * Generates one Sintegra file in a fixed run: GerarArquivo picks the layout, fills a temporary
 * work table for the period, opens the datasets, turns their rows into lines and writes the bytes.
 * While the layout runs, Execucao hands it datasets by name and lets ReabrirDetalhes reread the
 * details whose parameters changed with the master's row. The work table's name, its created flag
 * and the swap of Reg_54ST are shared by these steps, so their order matters:
 * ApagarTabelaDeTrabalho undoes the swap and closes the datasets before it drops the table.
 */
#include "fiscal/sintegra/ArquivoFiscalGerar.h"

#include "fiscal/sintegra/ConsultasDoSintegra.h"
#include "fiscal/sintegra/ExecucaoDoModelo.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/AtomicFile.h"
#include "platform/report/Expression.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <atomic>

namespace fiscal {

namespace {

QString Chave(const QString &nome)
{
    return nome.toUpper();
}

// Movimento looks at these names only, so rows in a dataset not listed here do not change
// MOVIMENTO. None of them has a master in ConsultasDoSintegra, so AbrirConjuntos has already
// opened them when Linhas asks.
const char *const kConjuntosDeMovimento[] = {"Reg_50", "Reg_51", "Reg_54", "Reg_70", "Reg_71", "Reg_75", "Reg_88SP02", "Reg_88SP03", "Reg_88SP04"};

// Used for Reg_74 without inventory: 1=2 gives no rows, yet the dataset opens and keeps these
// column names.
const char *const kInventarioVazio =
    "select null as DATA, null as NUMREF,null as TIPREF, null as POSSE, null as CNPJ, null as INSCRIÇÃO,null as UF,null as ESTOQUE,"
    "null as VALOR, null FILIAL where 1=2";

// A parameter the statement lacks is skipped, which lets DefinirParametros offer the same options
// to every dataset, even one whose branch or state line was blanked.
void Definir(db::Dataset &d, const char *nome, const QVariant &valor)
{
    if (db::Param *p = d.findParam(QString::fromUtf8(nome)))
        p->setValue(valor);
}

// Midnight at the start of the day. An upper limit tested with < therefore needs the next day: for
// a period ending on 31 January, DATAFIMMAIS1 is 1 February 00:00 and the whole 31st is inside.
QDateTime Dia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

void TrocarMarcas(QStringList &linhas, const QString &marca, const QString &texto)
{
    for (QString &l : linhas)
        if (l.contains(marca, Qt::CaseInsensitive))
            l.replace(marca, texto, Qt::CaseInsensitive);
}

// Apply it once per statement. The generated name begins with the mark itself, so a second pass
// over "#Sintegra3" would give "#Sintegra33"; AbrirConjuntos starts from fresh lines each time.
QString NaTabela(QString texto, const QString &tabela)
{
    return texto.replace(QStringLiteral("#Sintegra"), tabela);
}

// Blanks the whole line, where TrocarMarcas changes the mark alone. In Reg_75 both the union and
// the inventory select carry the mark, so they go together and the statement stays valid.
void EsvaziarMarcadas(QStringList &linhas, const QString &marca)
{
    for (QString &l : linhas)
        if (l.contains(marca, Qt::CaseInsensitive))
            l.clear();
}

}

// The generator's datasets as a run of the model reaches them.
class TArquivoFiscalGerar::Execucao : public TConjuntosDoModelo {
public:
    explicit Execucao(TArquivoFiscalGerar &g) : g_(g) {}
    db::Dataset *Conjunto(const QString &nome) const override { return g_.Conjunto(nome); }
    void AntesDaLinhaDoMestre(db::Dataset &mestre) override { g_.ReabrirDetalhes(mestre); }

private:
    TArquivoFiscalGerar &g_;
};

TArquivoFiscalGerar::TArquivoFiscalGerar(db::Connection *conexao) : TArquivoFiscalGerar(conexao, ConsultasDoSintegra()) {}

// Keeps the address of the list, not a copy, so the list must outlive the generator; the standard
// one is a static. The datasets get no SQL here.
TArquivoFiscalGerar::TArquivoFiscalGerar(db::Connection *conexao, const std::vector<TConsultaDoSintegra> &consultas)
    : conexao_(conexao ? conexao : &ModuloDados->Empresa), consultas_(&consultas)
{
    // Shared by all generators and atomic, so two built at once on different threads still get
    // different names: the first is #Sintegra1, the next #Sintegra2.
    static std::atomic<int> geracoes{0};
    tabela_ = QStringLiteral("#Sintegra%1").arg(++geracoes);
    for (const TConsultaDoSintegra &c : consultas) {
        auto d = std::make_unique<db::Dataset>(QString::fromUtf8(c.Nome));
        d->setConnection(conexao_);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
        conjuntos_[Chave(QString::fromUtf8(c.Nome))] = std::move(d);
    }
}

// An exception leaving a destructor would end the program, so an error in the drop stops here.
TArquivoFiscalGerar::~TArquivoFiscalGerar()
{
    try {
        ApagarTabelaDeTrabalho();
    } catch (...) {
    }
}

// Tries the exact spelling in the cache, then the upper-case key in the map. An unknown name is
// cached as null too. The cache holds raw pointers, so code that swaps a dataset in conjuntos_
// must clear porGrafia_.
db::Dataset *TArquivoFiscalGerar::Conjunto(const QString &nome) const
{
    if (const auto achado = porGrafia_.constFind(nome); achado != porGrafia_.cend())
        return *achado;
    const auto it = conjuntos_.find(Chave(nome));
    db::Dataset *d = it == conjuntos_.end() ? nullptr : it->second.get();
    porGrafia_.insert(nome, d);
    return d;
}

// Drops the table of an earlier run of this object first, since select into has to create its
// target. The flag is raised only after execSQL returns, so a failed creation leaves nothing to
// drop.
void TArquivoFiscalGerar::CriarTabelaDeTrabalho(const QDate &inicio, const QDate &fim)
{
    ApagarTabelaDeTrabalho();
    db::Dataset cria(QStringLiteral("CriaTemp"));
    cria.setConnection(conexao_);
    cria.setCommandTimeout(0);
    cria.setSql(NaTabela(CriacaoDaTabelaDoSintegra(), tabela_));
    cria.paramByName(QStringLiteral("DATAINI")).setValue(Dia(inicio));
    cria.paramByName(QStringLiteral("DATAFIM")).setValue(Dia(fim));
    cria.execSQL();
    tabelaCriada_ = true;
}

// May be called more than once. The swap is undone first, so that the loop below closes the
// per-document Reg_54ST with the others.
void TArquivoFiscalGerar::ApagarTabelaDeTrabalho()
{
    DesfazerSubstituicaoDosDocumentos();
    substituicaoLida_ = false;
    for (auto &[nome, d] : conjuntos_)
        d->close();
    if (!tabelaCriada_)
        return;
    // Cleared before the drop: if that raises, a later call from Limpeza or the destructor does
    // not try it again.
    tabelaCriada_ = false;
    db::Dataset apaga(QStringLiteral("DeletaTemp"));
    apaga.setConnection(conexao_);
    apaga.setSql(NaTabela(RemocaoDaTabelaDoSintegra(), tabela_));
    apaga.execSQL();
}

// Goes back to c.Linhas, discarding the branch and state changes already made. In Reg_88SP02 the
// marked line is the WHERE itself, hence a full clause in its place; NUMREF comes from an equality
// join and is never null, so no row passes.
void LinhasForaDoSAPI(const TConsultaDoSintegra &c, const TOpcoesDoSintegra &o, QStringList &linhas)
{
    const QString nome = QString::fromUtf8(c.Nome);
    if (nome == u"Reg_88SP02" && (!o.SAPI || !o.Registro88SP02)) {
        linhas = c.Linhas;
        for (QString &l : linhas)
            if (l.contains(QString::fromUtf8("/*Posição 85*/")))
                l = QStringLiteral("WHERE NUMREF IS NULL");
    } else if ((nome == u"Reg_88SP03" || nome == u"Reg_88SP04") && !o.SAPI) {
        // from the statement as written: the state's line is there even for all states
        linhas = c.Linhas;
        for (QString &l : linhas) {
            if (l.contains(QStringLiteral("/*Filial*/")))
                l.clear();
            else if (l.contains(QStringLiteral("/*Estado*/")))
                l = QStringLiteral("  AND CHAVE IS NULL");
        }
    }
}

// A blank branch or state is not set: LinhasAjustadas has removed the line that asks for it, and a
// detail such as Reg_50Dif takes FILIAL from its master's row in ReabrirDetalhes.
void DefinirParametros(db::Dataset &d, const QString &nome, const TOpcoesDoSintegra &o, bool comOsDoEcf)
{
    if (!o.Filial.trimmed().isEmpty())
        Definir(d, "FILIAL", o.Filial.trimmed());
    if (!o.Estado.trimmed().isEmpty())
        Definir(d, "ESTADO", o.Estado.trimmed());
    Definir(d, "DATAINI", Dia(o.DataInicial));
    // GNRE payments are taken before the day after the period
    Definir(d, "DATAFIM", Dia(nome == u"Reg_55" ? o.DataFinal.addDays(1) : o.DataFinal));
    if (comOsDoEcf) {
        Definir(d, "DATAFIMMAIS1", Dia(o.DataFinal.addDays(1)));
        Definir(d, "SERIEECF", o.SerieECF);
        Definir(d, "DATA", Dia(o.DataInicial));
    }
    // For a period starting on 1 March 2024, PRIMEIRODIA is 1 January 2024 and DATAESTOQUE 31
    // December 2023. Reg_88SP02 passes the first to its stock functions and returns the second as
    // the stock's date.
    const QDate primeiroDeJaneiro(o.DataInicial.year(), 1, 1);
    Definir(d, "PRIMEIRODIA", Dia(primeiroDeJaneiro));
    Definir(d, "DATAESTOQUE", Dia(primeiroDeJaneiro.addDays(-1)));
}

// Needs the work table, which statements such as Reg_50 read. Datasets without a master are opened
// at once; a detail only gets its SQL and the period's values, and waits for ReabrirDetalhes to
// supply a row.
void TArquivoFiscalGerar::AbrirConjuntos(const TOpcoesDoSintegra &o)
{
    DesfazerSubstituicaoDosDocumentos();
    substituicaoLida_ = false;
    const bool todasAsFiliais = o.Filial.trimmed().isEmpty();
    const bool todosOsEstados = o.Estado.trimmed().isEmpty();
    const QString conteudo = CondicaoDoConteudo(o.Conteudo);

    QString grupos;
    if (o.Inventario && !o.FiltroPorGrupos.trimmed().isEmpty()) {
        // the groups' filter names its one column "tipref"
        TInfoCampoFiltro grupo;
        grupo.Nome = QStringLiteral("tipref");
        grupo.NomeCompleto = QStringLiteral("[TipRef]"); // as the inventory function and REF spell it
        grupo.TipoDado = db::FieldType::String;
        grupo.Tamanho = 21;
        grupos = MontarFiltroSQL(QStringLiteral("tipref: ") + o.FiltroPorGrupos.trimmed(), {grupo});
    }

    for (const TConsultaDoSintegra &c : ConsultasDoSintegra()) {
        db::Dataset &d = *Conjunto(QString::fromUtf8(c.Nome));
        const QString nome = QString::fromUtf8(c.Nome);
        QStringList linhas = LinhasAjustadas(c, todasAsFiliais, todosOsEstados, conteudo);
        if (nome == u"Reg_74") {
            if (!o.Inventario)
                linhas = QStringList{QString::fromUtf8(kInventarioVazio)};
            else if (!grupos.isEmpty())
                TrocarMarcas(linhas, QStringLiteral("/*where*/"), QStringLiteral("Where ") + grupos);
        } else if (nome == u"Reg_75") {
            if (!o.Inventario) {
                EsvaziarMarcadas(linhas, QStringLiteral("/*Inventario*/"));
                EsvaziarMarcadas(linhas, QStringLiteral("/*where*/"));
            } else if (!grupos.isEmpty()) {
                TrocarMarcas(linhas, QStringLiteral("/*where*/"), QStringLiteral("Where ") + grupos);
            }
        } else {
            LinhasForaDoSAPI(c, o, linhas);
        }
        d.close();
        for (QString &l : linhas)
            l = NaTabela(l, tabela_);
        d.setSql(linhas);
        DefinirParametros(d, nome, o, true);
        if (!*c.Mestre)
            d.open();
    }
}

// Opens the substitution sums of every document of the work table once and moves to the row of
// the master's document; false, and back to a statement per document, for a document it lacks.
bool TArquivoFiscalGerar::SubstituicaoDosDocumentos(db::Dataset &mestre)
{
    const db::Field *tabela = mestre.findField(QStringLiteral("TABELA"));
    const db::Field *chave = mestre.findField(QStringLiteral("CHAVE"));
    // One attempt per opening of the datasets. The flag is set before the read, so a master
    // without TABELA or CHAVE does not cause a new attempt for each of its rows.
    if (!substituicaoLida_) {
        substituicaoLida_ = true;
        if (!tabela || !chave) {
            substituicaoDeUmaVez_ = false;
            return false;
        }
        auto todos = std::make_unique<db::Dataset>(QStringLiteral("Reg_54ST"));
        todos->setConnection(conexao_);
        todos->setLockType(db::LockType::ReadOnly);
        todos->setCommandTimeout(0);
        QStringList linhas = Registro54STDosDocumentos();
        for (QString &l : linhas)
            l = NaTabela(l, tabela_);
        todos->setSql(linhas);
        todos->open();
        const db::Field *t = todos->findField(QStringLiteral("TABELA"));
        const db::Field *k = todos->findField(QStringLiteral("CHAVE"));
        // The key needs the table as well as the number: DOCREC 120 and DOCPAG 120 are different
        // documents.
        linhasDaSubstituicao_.clear();
        for (todos->first(); !todos->eof(); todos->next())
            linhasDaSubstituicao_.insert({t->value().toString(), k->value().toLongLong()}, todos->recNo());
        std::swap(conjuntos_[Chave(QStringLiteral("Reg_54ST"))], todos);
        substituicaoAParte_ = std::move(todos);
        porGrafia_.clear();
    }
    if (!substituicaoAParte_)
        return false;
    if (tabela && chave && !chave->value().isNull()) {
        const auto linha = linhasDaSubstituicao_.constFind({tabela->value().toString(), chave->value().toLongLong()});
        if (linha != linhasDaSubstituicao_.cend()) {
            Conjunto(QStringLiteral("Reg_54ST"))->setRecNo(*linha);
            return true;
        }
    }
    // The per-document dataset must be back in place before false is returned, because
    // ReabrirDetalhes then opens Reg_54ST with this row's parameters. The cleared flag keeps the
    // later rows on that path.
    DesfazerSubstituicaoDosDocumentos();
    substituicaoDeUmaVez_ = false;
    return false;
}

void TArquivoFiscalGerar::DesfazerSubstituicaoDosDocumentos()
{
    if (!substituicaoAParte_)
        return;
    std::swap(conjuntos_[Chave(QStringLiteral("Reg_54ST"))], substituicaoAParte_);
    substituicaoAParte_->close();
    substituicaoAParte_.reset();
    porGrafia_.clear();
    linhasDaSubstituicao_.clear();
}

// Parameters are matched to the master's fields by name: Reg_54ST takes TABELA and CHAVE from the
// Reg_54 row, so three lines in a row of one document cost one read. A parameter with no such
// field, like DATAINI in Reg_60D, keeps the value from DefinirParametros.
void TArquivoFiscalGerar::ReabrirDetalhes(db::Dataset &mestre)
{
    for (const TConsultaDoSintegra &c : *consultas_) {
        if (!*c.Mestre || mestre.name().compare(QString::fromUtf8(c.Mestre), Qt::CaseInsensitive) != 0)
            continue;
        // a detail the model never reads is not read for every row of its master
        if (!usados_.contains(Chave(QString::fromUtf8(c.Nome))))
            continue;
        // the substitution sums of a document, read for all of them at once
        if (substituicaoDeUmaVez_ && qstrcmp(c.Nome, "Reg_54ST") == 0 && SubstituicaoDosDocumentos(mestre))
            continue;
        db::Dataset &d = *Conjunto(QString::fromUtf8(c.Nome));
        // the rows of one document share the detail's parameters: read once for them
        bool iguais = d.isActive();
        for (db::Param &p : d.params())
            if (const db::Field *f = mestre.findField(p.name()))
                iguais = iguais && p.value() == f->value();
        if (iguais)
            continue;
        d.close();
        for (db::Param &p : d.params())
            if (const db::Field *f = mestre.findField(p.name()))
                p.setValue(f->value());
        d.open();
    }
}

int TArquivoFiscalGerar::Movimento() const
{
    for (const char *nome : kConjuntosDeMovimento) {
        db::Dataset *d = Conjunto(QString::fromUtf8(nome));
        if (d && d->isActive() && !d->isEmpty())
            return 1;
    }
    return 0;
}

// A blank branch goes straight to the company's layout, and an empty stored layout counts as none,
// just like a missing row.
TModeloDoArquivoFiscal TArquivoFiscalGerar::ModeloDaFilial(const QString &filial) const
{
    QByteArray modelo;
    if (!filial.trimmed().isEmpty()) {
        db::Dataset f(QStringLiteral("qryFilial"));
        f.setConnection(conexao_);
        f.setLockType(db::LockType::ReadOnly);
        f.setSql(QStringLiteral("select ModeloArquivoFiscal from filial where filial.Filial=:Filial"));
        f.paramByName(QStringLiteral("Filial")).setValue(filial.trimmed());
        f.open();
        if (!f.isEmpty())
            modelo = f.fieldByName(QStringLiteral("ModeloArquivoFiscal")).value().toByteArray();
    }
    if (modelo.isEmpty()) {
        db::Dataset p(QStringLiteral("Parfn"));
        p.setConnection(conexao_);
        p.setLockType(db::LockType::ReadOnly);
        p.setSql(QStringLiteral("select ModeloArquivoFiscalInt from PARFN"));
        p.open();
        if (!p.isEmpty())
            modelo = p.fieldByName(QStringLiteral("ModeloArquivoFiscalInt")).value().toByteArray();
    }
    // neither the branch nor the company keeps one: the standard layout
    return modelo.isEmpty() ? ModeloPadraoDoSintegra() : TModeloDoArquivoFiscal::Ler(modelo);
}

// The search includes the dot, so "Reg_54ST." is not taken for a use of Reg_54. Call it after
// AbrirConjuntos, as Movimento looks at the open datasets.
QStringList TArquivoFiscalGerar::Linhas(const TModeloDoArquivoFiscal &modelo, const TOpcoesDoSintegra &o)
{
    usados_.clear();
    for (const TConsultaDoSintegra &c : *consultas_) {
        const QString nome = QString::fromUtf8(c.Nome);
        bool usado = false;
        for (const TBandaDoArquivo &b : modelo.Bandas) {
            usado = usado || b.Dados.compare(nome, Qt::CaseInsensitive) == 0;
            for (const TCampoDoRegistro &f : b.Campos)
                usado = usado || f.Expressao.contains(nome + u'.', Qt::CaseInsensitive);
            for (const TAtribuicao &a : b.Script)
                usado = usado || a.Expressao.contains(nome + u'.', Qt::CaseInsensitive);
        }
        if (usado)
            usados_.insert(Chave(nome));
    }
    // read for all documents at once unless a band walks its rows (the standard statements only:
    // their work table is the one the statement for all documents reads)
    substituicaoDeUmaVez_ = consultas_ == &ConsultasDoSintegra() && std::none_of(modelo.Bandas.begin(), modelo.Bandas.end(), [](const TBandaDoArquivo &b) {
        return b.Dados.compare(QLatin1String("Reg_54ST"), Qt::CaseInsensitive) == 0
            || b.Mestre.compare(QLatin1String("Reg_54ST"), Qt::CaseInsensitive) == 0;
    });
    Execucao conjuntos(*this);
    return LinhasDoModelo(modelo, conjuntos,
                          {{QStringLiteral("DATAINI"), o.DataInicial},
                           {QStringLiteral("DATAFIM"), o.DataFinal},
                           {QStringLiteral("NATUREZA"), qlonglong(NumeroDoTexto(o.Natureza))},
                           {QStringLiteral("FINALIDADE"), qlonglong(NumeroDoTexto(o.Finalidade))},
                           {QStringLiteral("CONTEUDO"), qlonglong(NumeroDoTexto(o.Conteudo))},
                           {QStringLiteral("MOVIMENTO"), qlonglong(Movimento())}});
}

QByteArray TArquivoFiscalGerar::Conteudo(const QStringList &linhas)
{
    return ConteudoDoArquivo(linhas);
}

// The layout is read before the work table is created, and the bytes are complete before the
// output is opened, so an error in a query or in the layout never reaches the target file.
void TArquivoFiscalGerar::GerarArquivo(const TOpcoesDoSintegra &o)
{
    // Runs on every way out, exceptions included, and hides its own errors so that the first one
    // reaches the caller.
    struct Limpeza {
        TArquivoFiscalGerar &g;
        ~Limpeza()
        {
            try {
                g.ApagarTabelaDeTrabalho();
            } catch (...) {
            }
        }
    } limpeza{*this};
    const TModeloDoArquivoFiscal modelo = ModeloDaFilial(o.Filial);
    CriarTabelaDeTrabalho(o.DataInicial, o.DataFinal);
    AbrirConjuntos(o);
    const QByteArray bytes = Conteudo(Linhas(modelo, o));
    os::AtomicFile arquivo(o.Arquivo.trimmed());
    if (!arquivo.open() || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw db::Error(QStringLiteral("Não foi possível gravar o arquivo '%1': %2").arg(o.Arquivo.trimmed(), arquivo.failure()));
    // Called here as well as by limpeza because here an error in the drop is raised. The guard
    // then finds the flag cleared and sends no second drop.
    ApagarTabelaDeTrabalho();
}

}
