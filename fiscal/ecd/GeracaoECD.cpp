/*
 * Builds the ECD file of a period: it gathers charts, balances and journal, writes the records of
 * blocks 0, I, J and 9 and saves the text. ExecutarExportacaoECD drives TGeracaoECD in a fixed
 * order: Verificar, Coletar, Montar, ApagarTabelasDeTrabalho, Salvar. Coletar fills the members
 * and the work tables; Montar turns them into records held by the writer and still queries those
 * tables, so they must live until it ends. Balances stay signed whole cents until they are
 * written, when the sign gives way to a side. The book's generation and the first day of the
 * period decide which fields many records carry.
 */
#include "fiscal/ecd/GeracaoECD.h"

#include "fiscal/ecd/TabelasECD.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>
#include <QRegularExpression>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <set>

namespace fiscal::ecd {

namespace {

// Brings a column's value to a plain day, whatever type the driver returned. A null gives an
// invalid date. A text that does not parse whole as ISO is tried again by its first ten
// characters, so '2014-03-31 xyz' still gives 31 March 2014.
QDate Dia(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.date();
}

QVariant Momento(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// A column that does not exist reads the same as a null one, as an empty text, so a misspelt name
// here raises no error.
QString S(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

// Amounts become whole cents as soon as they are read, so later sums are exact. A null or absent
// column counts as 0.
qint64 Centavos(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? sped::EmCentavos(f->asFloat()) : 0;
}

QString Sit(qint64 saldo, const QString &natureza)
{
    return LadoDoSaldo(saldo, natureza);
}

// Drops the sign, so it must go with the side from Sit: a balance of -12345 is written as the
// amount of 12345 cents, and only the side tells which way it goes. Sums that have no side beside
// them use sped::Centavos directly and keep their sign.
QString Quantia(qint64 centavos)
{
    return sped::Centavos(std::llabs(centavos));
}

// A code typed in the window: a whole number or the run stops.
qint64 Numero(const QString &texto, const char *quem)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é um número válido (%2)").arg(texto.trimmed(), QString::fromUtf8(quem)));
    return n;
}

}

// The SCP code is taken only for a De2014 book of type 2; in the other cases it is 0 and CodigoSCP
// is not called. When no progress object is given the generation uses its own, so acompanhamento_
// is never null.
TGeracaoECD::TGeracaoECD(db::Connection &conexao, TOpcoesECD opcoes, TAcompanhamentoECD *acompanhamento)
    : conexao_(conexao), opcoes_(std::move(opcoes)), acompanhamento_(acompanhamento ? acompanhamento : &semAcompanhamento_),
      escritor_(BlocosDoArquivoECD(), RegistrosDo9900ECD(opcoes_.Geracao)),
      scp_(opcoes_.Geracao == TGeracaoDoLivro::De2014 && opcoes_.TipoECD == u"2" ? opcoes_.CodigoSCP() : 0),
      preparacao_(conexao_, opcoes_.DataIni, opcoes_.DataFim, opcoes_.FiltroCC, scp_, acompanhamento_)
{
    // the older book lists every text whose bar it changed, each once
    if (opcoes_.Geracao == TGeracaoDoLivro::Anterior)
        escritor_.AoTrocarBarra([this](const QString &registro, const QString &campo) {
            if (const QString o = BarraTrocada(registro, campo); !ocorrencias_.contains(o))
                ocorrencias_ << o;
        });
}

TGeracaoECD::~TGeracaoECD()
{
    // A destructor must not let an exception out, so a drop that fails here is ignored. After a
    // normal run the tables are already gone and the list is empty; this call serves the runs that
    // ended early.
    try {
        ApagarTabelasDeTrabalho();
    } catch (...) {
    }
}

void TGeracaoECD::ApagarTabelasDeTrabalho()
{
    // The name leaves the list before its drop is run, so a table whose drop fails is not tried
    // again by the destructor, and a repeated call finds nothing left to do in this list.
    while (!tabelasCriadas_.isEmpty())
        conexao_.execute(QStringLiteral("drop table ") + tabelasCriadas_.takeLast());
    preparacao_.ApagarTabelasDeTrabalho();
}

std::unique_ptr<db::Dataset> TGeracaoECD::ConsultaComParametros(const QString &sql, db::Params parametros) const
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&conexao_);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    d->setSql(sql);
    // Parameters that the SQL does not mention are skipped, so one set can serve several queries.
    // The dataset comes back already open, and the caller owns it.
    for (const db::Param &p : parametros)
        if (db::Param *q = d->findParam(p.name()))
            q->setValue(p.value());
    d->open();
    return d;
}

std::unique_ptr<db::Dataset> TGeracaoECD::Consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros) const
{
    db::Params p;
    for (const auto &[nome, valor] : parametros)
        p.add(db::Param(nome)).setValue(valor);
    return ConsultaComParametros(sql, p);
}

QVariant TGeracaoECD::Valor(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros) const
{
    auto d = Consulta(sql, parametros);
    // No row gives a null value, which callers read as an empty text.
    return d->eof() ? QVariant() : d->field(0).value();
}

QString TGeracaoECD::Verificar() const
{
    return VerificarOpcoesECD(opcoes_);
}

QList<QDate> TGeracaoECD::DatasDeEncerramento() const
{
    // With Apuracao 1 the result is closed at the four quarter ends of the first day's year, even
    // those outside the period; otherwise only at its last day. A book from 1 January to 30 June
    // 2014 still gets 30 September and 31 December.
    if (opcoes_.Apuracao != 1)
        return {opcoes_.DataFim};
    const int y = opcoes_.DataIni.year();
    return {QDate(y, 3, 31), QDate(y, 6, 30), QDate(y, 9, 30), QDate(y, 12, 31)};
}

QList<std::pair<QDate, QDate>> TGeracaoECD::PeriodosDoBalanco() const
{
    // The ends must be the same as those of the periods in EscreverBlocoJ, since EscreverBalanco
    // finds its balances by the end date alone. The first quarter starts at the period's own first
    // day, so its opening balance is that of the day before the book begins.
    if (opcoes_.Apuracao != 1)
        return {{opcoes_.DataIni, opcoes_.DataFim}};
    const int y = opcoes_.DataIni.year();
    return {{opcoes_.DataIni, QDate(y, 3, 31)}, {QDate(y, 4, 1), QDate(y, 6, 30)}, {QDate(y, 7, 1), QDate(y, 9, 30)}, {QDate(y, 10, 1), QDate(y, 12, 31)}};
}

bool TGeracaoECD::ContaNoNivel(const QString &conta) const
{
    return NivelDaConta(conta, mascara_) <= opcoes_.Nivel;
}

int TGeracaoECD::PlanoNaData(const QDate &data) const
{
    return preparacao_.Funcoes().ObterNumeroPlano(data);
}

const TGeracaoECD::TPlanoDaData &TGeracaoECD::PlanoDaData(int plano)
{
    // Charts are read once per plan and kept. The run's own plan reuses the accounts and mask
    // already loaded, and plan 0, meaning no plan at that date, gives an empty chart, so loops
    // over it write nothing.
    auto it = planosDasDatas_.find(plano);
    if (it == planosDasDatas_.end()) {
        TPlanoDaData p;
        if (plano == plano_) {
            p = {contas_, mascara_};
        } else if (plano != 0) {
            p = {preparacao_.LerPlanoDeContas(plano), preparacao_.MascaraDoPlano(plano)};
        }
        it = planosDasDatas_.emplace(plano, std::move(p)).first;
    }
    return it->second;
}

QString TGeracaoECD::Empresa(const char *coluna) const
{
    // The column name is put in upper case, the form in which the company's data is looked up. An
    // unknown column gives an empty text.
    return empresa_.value(QString::fromUtf8(coluna).toUpper()).toString();
}

void TGeracaoECD::Coletar()
{
    acompanhamento_->Fase(QString::fromUtf8("Criando arquivo temporário..."));
    // The preparation comes first: the plan number, the signatories and the journal table used
    // below all come from it.
    preparacao_.Preparar();
    plano_ = preparacao_.Plano();
    // the older book's two signatories must be registered: one that is not refuses the run
    if (opcoes_.Geracao == TGeracaoDoLivro::Anterior)
        for (const auto &[numero, quem] : {std::pair{opcoes_.Responsavel, "responsável legal"}, std::pair{opcoes_.Contabilista, "contabilista"}})
            if (!preparacao_.Signatario(numero, quem))
                throw EErro(QString::fromUtf8("O cadastro %1 não existe").arg(numero.trimmed()));
    LerCabecalho();
    LerContas();
    preparacao_.LerLancamentos();
    acompanhamento_->Fase(QString::fromUtf8("Buscando saldos..."));
    // The opening balance is that of the day before the period, closing entries included: a book
    // starting on 1 January 2014 opens with the balances of 31 December 2013. AcumularMeses starts
    // from it, so it must be read before.
    abertura_ = SaldosNoDia(opcoes_.DataIni.addDays(-1), false);
    if (opcoes_.GerarBalanco || opcoes_.Geracao == TGeracaoDoLivro::De2013)
        LerSaldosDoBalanco();
    acompanhamento_->Fase(QString::fromUtf8("Acumulando saldos contas de resultado..."));
    // These balances feed the I350 and I355 records, which are therefore absent when neither the
    // balance sheet nor the statement is asked for.
    if (opcoes_.GerarBalanco || opcoes_.GerarDemonstrativo)
        LerSaldosDeResultado();
    acompanhamento_->Fase(QString::fromUtf8("Acumulando saldos..."));
    AcumularMeses();
    if (opcoes_.GerarDemonstrativo)
        MontarDemonstrativo();
}

// The statement of results through the statements' engine, into a table of this run.
void TGeracaoECD::MontarDemonstrativo()
{
    acompanhamento_->Fase(QString::fromUtf8("Montando demonstrativo..."));
    // The engine is reached through a callable that may be empty; it is tested before any table is
    // created.
    if (!GerarDemonstrativoECD())
        throw EErro(QString::fromUtf8("O demonstrativo de resultados ainda não faz parte do programa"));
    for (auto d = Consulta(QString::fromUtf8("select Nome, [Expressão] as Expressao from DEMONSTRATIVO where Titulo = :Titulo and Tipo = 'S' "
                                             "order by Nome"),
                           {{QStringLiteral("Titulo"), opcoes_.Modelo}});
         !d->eof(); d->next())
        linhasDoModelo_.emplace_back(S(*d, "Nome").trimmed(), S(*d, "Expressao").trimmed());
    // The name takes what follows the first eight characters of the run's journal table. If that
    // ending were 42, this table would be #RegJ15042, so the two share the ending that belongs to
    // the run.
    demonstrativo_ = QStringLiteral("#RegJ150%1").arg(preparacao_.TabelaDeLancamentos().mid(8));
    conexao_.execute(QString::fromUtf8("create table %1 (Data datetime, Nome varchar(30), [Nível] int, [Descrição] varchar(2000), "
                                       "Valor numeric(16,2), Sit varchar(1), Ind varchar(1), IND_GRP varchar(1), IND_COD_AGL varchar(1), "
                                       "PAI varchar(30), ValorAnterior numeric(16,2), IndAnterior varchar(1))")
                         .arg(demonstrativo_));
    // The table is listed only after it was created, so the clean-up never tries to drop one that
    // does not exist.
    tabelasCriadas_ << demonstrativo_;
    // An empty cost centre filter is passed on as the word Vazio. Each notice of the engine
    // becomes an occurrence, which does not stop the run.
    for (const QString &aviso :
         GerarDemonstrativoECD()(conexao_, demonstrativo_, opcoes_, opcoes_.FiltroCC.trimmed().isEmpty() ? QStringLiteral("Vazio") : opcoes_.FiltroCC))
        Ocorrencia(aviso);
}

QStringList TGeracaoECD::LinhasDoDemonstrativo(const QString &conta) const
{
    QStringList nomes;
    // Turns a SQL LIKE pattern into an anchored regular expression: % becomes any run of
    // characters, _ a single one, and the rest is taken literally. With 11% the account 1101
    // matches and 2110 does not, since the pattern must cover the whole code.
    const auto casa = [&conta](const QString &expressao) {
        QString padrao;
        for (const QChar ch : expressao)
            padrao += ch == u'%' ? QStringLiteral(".*") : ch == u'_' ? QStringLiteral(".") : QRegularExpression::escape(QString(ch));
        return QRegularExpression(QRegularExpression::anchoredPattern(padrao)).match(conta).hasMatch();
    };
    for (const auto &[nome, expressao] : linhasDoModelo_) {
        // The expression is tried whole first, and cut into items only if that fails and it holds
        // a semicolon. Commas and blanks separate items as well, and the quotes are removed before
        // each item is matched.
        bool achada = expressao.contains(conta) || casa(expressao);
        // a list of patterns ("11%;"2101"") matches by any of its items
        if (!achada && expressao.contains(u';'))
            for (QString item : QString(expressao).replace(u';', u',').split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
                achada = achada || casa(item.remove(u'"'));
        if (achada)
            nomes << nome;
    }
    // Several rows of the model may carry one name; an account must point to each line just once.
    nomes.removeDuplicates();
    return nomes;
}

void TGeracaoECD::EscreverDemonstrativo(const QDate &fim)
{
    // The table's name is set only by MontarDemonstrativo, so an empty one means no statement was
    // built.
    if (demonstrativo_.isEmpty())
        return;
    const QDate inicio = opcoes_.DataIni;
    // Despite its name this is true for both older generations, Anterior and De2013.
    const bool de2013 = opcoes_.Geracao != TGeracaoDoLivro::De2014;
    // The flags build on one another by the period's first day: a book starting on 1 January 2018
    // has the first three true and de2019 false. Fields are appended in the record's order, so the
    // order of the tests below is the order in the file.
    const bool de2015 = inicio > QDate(2014, 12, 31), de2017 = inicio >= QDate(2017, 1, 1), de2018 = inicio > QDate(2017, 12, 31),
               de2019 = inicio > QDate(2018, 12, 31);
    // The line number starts again at 1 for each period, because each one is a call of its own.
    int ordem = 0;
    for (auto l = Consulta(QString::fromUtf8("select Nome, [Nível] as Nivel, [Descrição] as Descricao, Valor, Sit, Ind, IND_GRP, IND_COD_AGL, PAI, "
                                             "ValorAnterior, IndAnterior from %1 where datediff(day, Data, :Fim) = 0 order by Nome")
                               .arg(demonstrativo_),
                           {{QStringLiteral("Fim"), Momento(fim)}});
         !l->eof(); l->next()) {
        const db::Field &valor = l->fieldByName(QStringLiteral("Valor"));
        const QString v = valor.isNull() ? QString() : sped::Numero(valor.asFloat());
        if (de2013) {
            escritor_.Registro(QStringLiteral("J150"), {S(*l, "Nome"), S(*l, "Nivel"), S(*l, "Descricao"), v, S(*l, "Sit")});
            continue;
        }
        QStringList c;
        if (de2019)
            c << QString::number(++ordem);
        c << S(*l, "Nome");
        if (de2018)
            c << S(*l, "IND_COD_AGL");
        c << S(*l, "Nivel");
        if (de2018)
            c << S(*l, "PAI");
        c << S(*l, "Descricao");
        if (de2019) {
            const db::Field &anterior = l->fieldByName(QStringLiteral("ValorAnterior"));
            c << (anterior.isNull() ? QString() : sped::Numero(anterior.asFloat())) << S(*l, "IndAnterior");
        }
        // In this generation a null value is written as 0, while the older books above leave the
        // field empty.
        c << (v.isEmpty() ? QStringLiteral("0") : v);
        if (de2018)
            c << S(*l, "Ind");
        else
            c << S(*l, "Sit");
        if (de2018)
            c << S(*l, "IND_GRP");
        // Books starting in 2015 to 2017 end with two extra empty fields, and those from 2017 on
        // with one more. A 2016 line thus has seven fields, a 2017 one eight and a 2018 one nine.
        if (de2015 && !de2018)
            c << QString() << QString();
        if (de2017)
            c << QString();
        escritor_.Registro(QStringLiteral("J150"), c);
    }
}

void TGeracaoECD::LerCabecalho()
{
    const TCabecalhoContabil c = preparacao_.LerCabecalho();
    empresa_ = c.Empresa;
    dataDoPlano_ = c.DataDoPlano;
    mascara_ = c.Mascara;
}

void TGeracaoECD::LerContas()
{
    contas_ = preparacao_.LerPlanoDeContas();
}

std::map<QString, qint64> TGeracaoECD::SaldosNoDia(const QDate &dia, bool antesDoEncerramento) const
{
    // Uses the plan of the run. The balances of closing dates do not pass through here, since each
    // of them is read in its own date's plan.
    return preparacao_.Funcoes().Saldos(dia, plano_, antesDoEncerramento);
}

// A quarter's end may lie outside the period and under another plan: each period's balances are
// read in the plan of its last day, whose accounts its J100 lines are.
void TGeracaoECD::LerSaldosDoBalanco()
{
    for (const auto &[ini, fim] : PeriodosDoBalanco()) {
        const int plano = PlanoNaData(fim);
        // A date without a plan still gets its entry, with plan 0 and no balances, so the period
        // is found later and simply gives no J100 lines.
        if (plano == 0) {
            balanco_.push_back({fim, 0, {}, {}});
            continue;
        }
        // The first set is the day before the period starts, the second its last day: for the
        // second quarter, 31 March and 30 June. Both are read in the plan of the last day, so
        // their account codes can be compared.
        balanco_.push_back({fim, plano, preparacao_.Funcoes().Saldos(ini.addDays(-1), plano, false), preparacao_.Funcoes().Saldos(fim, plano, false)});
    }
}

void TGeracaoECD::LerSaldosDeResultado()
{
    // read again at every date, in the date's own plan: a closing date may have closing entries
    // of its own, and a quarter's end outside the period another chart
    for (const QDate &d : DatasDeEncerramento()) {
        const int plano = PlanoNaData(d);
        // The last argument asks for the balances before the closing entries, which would
        // otherwise have emptied the result accounts.
        resultado_.push_back({d, plano, plano == 0 ? std::map<QString, qint64>{} : preparacao_.Funcoes().Saldos(d, plano, true)});
    }
}

void TGeracaoECD::AcumularMeses()
{
    saldos_ = preparacao_.Acumular(contas_, abertura_, ocorrencias_);
}

void TGeracaoECD::Montar()
{
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo..."));
    // Records are numbered and counted as they are written, so the blocks must follow in this
    // order, with block 9 after all the records it counts.
    EscreverBloco0();
    EscreverBlocoI();
    EscreverBlocoJ();
    escritor_.Bloco9();
    // both terms carry the file's line count, known only now
    const QString total = QStringLiteral("%1").arg(escritor_.TotalDeLinhas(), 10, 10, QChar(u'0'));
    // The count has ten digits like the placeholder it replaces, so 1234 lines give 0000001234.
    // Replacing a field adds no line, and the count stays true. The positions 4 and 5 are where
    // the zeros stand in I030 and J900: a field put before them has to move these numbers.
    escritor_.CorrigirCampo(QStringLiteral("I030"), 4, total);
    escritor_.CorrigirCampo(QStringLiteral("J900"), 5, total);
}

void TGeracaoECD::EscreverBloco0()
{
    const QDate inicio = opcoes_.DataIni;
    const bool de2013 = opcoes_.Geracao != TGeracaoDoLivro::De2014;
    const bool leiaute100 = opcoes_.Geracao == TGeracaoDoLivro::Anterior;
    // The first ten fields, up to Situacao, are the whole record of the layout 1.00, which is cut
    // from this list by position. A field inserted among them would push another out of that older
    // record.
    QStringList c{QStringLiteral("LECD"),
                  sped::Data(opcoes_.DataIni),
                  sped::Data(opcoes_.DataFim),
                  Empresa("RAZAO_SOC"),
                  Empresa("CGC"),
                  Empresa("ESTADO"),
                  Empresa("INSCRICAO"),
                  Empresa("IBGE"),
                  Empresa("IM"),
                  opcoes_.Situacao,
                  opcoes_.SitInicio,
                  opcoes_.NIRE.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"),
                  opcoes_.Finalidade,
                  opcoes_.Hash};
    // the layout 1.00 ends with the special situation
    if (leiaute100)
        c = c.mid(0, 10);
    else if (de2013 || inicio < QDate(2015, 12, 31))
        c << opcoes_.NireOriginal;
    if (!leiaute100)
        c << opcoes_.Porte;
    // Only this generation states the book's type. The CNPJ stays empty unless the type is 2, when
    // it is that of the chosen SCP. The constants after it add up with the start date: a book from
    // 2016 has both N fields, and one from 2019 also the last three.
    if (!de2013) {
        QString cnpj;
        if (opcoes_.TipoECD == u"2")
            cnpj = Valor(QStringLiteral("select CNPJ from SCP where SCP = :SCP"), {{QStringLiteral("SCP"), opcoes_.CodigoSCP()}}).toString();
        c << opcoes_.TipoECD << cnpj;
        if (inicio > QDate(2014, 12, 31))
            c << QStringLiteral("N");
        if (inicio > QDate(2015, 12, 31))
            c << QStringLiteral("N");
        if (inicio > QDate(2018, 12, 31))
            c << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("1");
    }
    escritor_.Registro(QStringLiteral("0000"), c);
    escritor_.AbrirBloco(QStringLiteral("0"), !preparacao_.Meses().empty());
    escritor_.Registro(QStringLiteral("0007"), {QStringLiteral("00"), QString()});
    // A book of type 1 lists all the registered SCPs, while one of type 2 has already named its
    // own in the 0000 record.
    if (!de2013 && opcoes_.TipoECD == u"1")
        for (auto s = Consulta(QStringLiteral("select CNPJ, Nome from SCP order by SCP")); !s->eof(); s->next())
            escritor_.Registro(QStringLiteral("0035"), {S(*s, "CNPJ"), S(*s, "Nome")});
    escritor_.FecharBloco(QStringLiteral("0"));
}

void TGeracaoECD::EscreverBlocoI()
{
    const QDate inicio = opcoes_.DataIni;
    const bool de2013 = opcoes_.Geracao != TGeracaoDoLivro::De2014;
    const bool leiaute100 = opcoes_.Geracao == TGeracaoDoLivro::Anterior;
    escritor_.AbrirBloco(QStringLiteral("I"), !preparacao_.Meses().empty());
    if (de2013)
        escritor_.Registro(QStringLiteral("I010"), {QStringLiteral("G"), leiaute100 ? QStringLiteral("1.00") : QStringLiteral("2.00")});
    else
        escritor_.Registro(QStringLiteral("I010"), {opcoes_.TipoECD == u"2" ? QStringLiteral("S") : QStringLiteral("G"), CodigoDoLeiauteECD(inicio)});
    // The row of zeros stands for the file's line count, which Montar fills in at the end.
    QStringList termo{QStringLiteral("TERMO DE ABERTURA"), QString::number(opcoes_.Ordem), opcoes_.Natureza.trimmed(), QStringLiteral("0000000000"),
                      Empresa("RAZAO_SOC").trimmed(), opcoes_.NIRE, Empresa("CGC"), sped::Data(opcoes_.Arquivamento), QString(),
                      Empresa("CIDADE").trimmed(), sped::Data(opcoes_.Encerramento)};
    // The list is written for the newest generation: the layout 1.00 drops the closing date at its
    // end, and the 2013 book adds the auditor and the CVM after it.
    if (leiaute100)
        termo.removeLast();
    else if (de2013)
        termo << opcoes_.Auditor.trimmed() << opcoes_.CVM.trimmed();
    escritor_.Registro(QStringLiteral("I030"), termo);

    // the accounts, each with its referential account, its balance-sheet line and the accounts
    // that name it as correlated
    QHash<QString, QList<const TContaECD *>> correlatas;
    // The key is the account that is named and the list holds those that name it, because I053 is
    // written under the named account. The pointers lead into contas_, which must not change while
    // this map is in use.
    for (const TContaECD &c : contas_)
        if (!c.Correlata.isEmpty())
            correlatas[c.Correlata].append(&c);
    // each sub-account group's nature, by its code as the chart names it (case and blanks aside)
    QHash<QString, QString> naturezasDosGrupos;
    // The query is spared when no account names another, as the map would then never be read.
    if (!de2013 && !correlatas.isEmpty())
        for (auto g = Consulta(QString::fromUtf8("select [Código] as Codigo, Natureza from GrupoSubContas")); !g->eof(); g->next())
            naturezasDosGrupos.insert(S(*g, "Codigo").trimmed().toUpper(), S(*g, "Natureza").trimmed());
    acompanhamento_->Preparar(5, int(contas_.size()));
    for (const TContaECD &c : contas_) {
        acompanhamento_->Item();
        // The records I051 to I053 belong to the I050 before them, so everything about one account
        // is written before the next one starts.
        escritor_.Registro(QStringLiteral("I050"),
                           {sped::Data(dataDoPlano_), c.NaturezaSped, c.Tipo, QString::number(c.Nivel), c.Codigo, c.Superior, c.Descricao.trimmed()});
        // The account is written all the same; the occurrence only changes the outcome to one with
        // errors.
        if (c.NaturezaSped == u"00")
            Ocorrencia(QString::fromUtf8("A conta %1 está com o campo Natureza Sped indefinido. Corrija essa conta para evitar erros de "
                                         "desbalanceamento nos registros do SPED.")
                           .arg(c.Codigo));
        // An account without a referential one gets no I051. The first field is 10 in the older
        // books and 1 in the De2014 ones up to 2018; from 2019 on that field no longer exists and
        // the record has one field less.
        if (!c.Referencial.isEmpty()) {
            if (de2013)
                escritor_.Registro(QStringLiteral("I051"), {QStringLiteral("10"), QString(), c.Referencial});
            else if (inicio < QDate(2019, 1, 1))
                escritor_.Registro(QStringLiteral("I051"), {QStringLiteral("1"), QString(), c.Referencial});
            else
                escritor_.Registro(QStringLiteral("I051"), {QString(), c.Referencial});
        }
        // the model's lines: the analytic accounts; the 2013 book names its synthetic ones too
        if (opcoes_.GerarDemonstrativo && (c.Analitica() || opcoes_.Geracao == TGeracaoDoLivro::De2013))
            for (const QString &nome : LinhasDoDemonstrativo(c.Codigo))
                escritor_.Registro(QStringLiteral("I052"), {QString(), nome});
        if (opcoes_.GerarBalanco && c.Analitica()) {
            // The older books list each account with a balance in J100, so an analytic account
            // simply names itself here.
            if (de2013) {
                escritor_.Registro(QStringLiteral("I052"), {QString(), c.Codigo});
            } else {
                // the balance sheet's line: the account of groups 1 and 2 at the detail level above it
                QStringList linhas;
                // The code is matched by its beginning: with detail level 3, account 1110201
                // points to the level 3 account 111. An account that is itself at the detail level
                // names itself, as its code begins with itself.
                for (const TContaECD &b : contas_)
                    if ((b.Codigo.startsWith(u'1') || b.Codigo.startsWith(u'2')) && b.Nivel == opcoes_.Nivel && c.Codigo.startsWith(b.Codigo))
                        linhas << b.Codigo;
                linhas.removeDuplicates();
                for (const QString &l : linhas)
                    escritor_.Registro(QStringLiteral("I052"), {QString(), l});
            }
        }
        if (!de2013)
            for (const TContaECD *r : correlatas.value(c.Codigo))
                escritor_.Registro(QStringLiteral("I053"), {r->GrupoSubConta, r->Codigo, naturezasDosGrupos.value(r->GrupoSubConta.toUpper())});
    }

    // the cost centres the journal names
    {
        // the run's table holds only the filter's cost centres
        auto cc = Consulta(QStringLiteral("select LCBA9.CONTACC, LCBA9.A09_DESCST from LCBA9 where LCBA9.CONTACC in (select CONTACC from %1) "
                                          "order by LCBA9.CONTACC")
                               .arg(preparacao_.TabelaDeLancamentos()));
        // A cost centre is listed only if the journal of the run uses it, and it bears the
        // period's first day.
        for (; !cc->eof(); cc->next())
            escritor_.Registro(QStringLiteral("I100"), {sped::Data(inicio), S(*cc, "CONTACC").trimmed(), S(*cc, "A09_DESCST").trimmed()});
    }

    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Balancete..."));
    acompanhamento_->Preparar(10, int(saldos_.size()));
    // One index runs through saldos_ across all the months. The rows must therefore come sorted by
    // month, with Mes as the position in this same list of months: the inner loop stops at the
    // first row of another month, and one out of order would hold back all that follow it.
    size_t s = 0;
    const std::vector<TMesECD> &meses = preparacao_.Meses();
    for (int i = 0; i < int(meses.size()); ++i) {
        const TMesECD &m = meses[size_t(i)];
        // The month's record is written even if no balance belongs to it.
        escritor_.Registro(QStringLiteral("I150"), {sped::Data(m.Ini), sped::Data(m.Fim)});
        for (; s < saldos_.size() && saldos_[s].Mes == i; ++s) {
            acompanhamento_->Item();
            const TSaldoDoMes &l = saldos_[s];
            // only the balances are made non-negative beside their side: a month's sums keep their
            // sign, so that a reversal still gives final = opening + debits - credits
            escritor_.Registro(QStringLiteral("I155"), {l.Conta, QString(), Quantia(l.Saldo), l.Sit, sped::Centavos(l.Debitos),
                                                        sped::Centavos(l.Creditos), Quantia(l.SaldoFinal), l.SitFinal});
        }
    }

    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Diário..."));
    std::vector<TPartidaDoDiario> partidas;
    // The descending order puts D before C, so the debit lines of an entry come first, and ID
    // keeps the rest in a stable order. LancamentosDoDiario preserves this order within each
    // entry.
    for (auto l = Consulta(QStringLiteral("select NUMLCT, Data, A02_CODCTA, A02_VALOR, A02_D_C, A02_HISTOR, Fechamento, Tipo, NOMECAD, "
                                          "HistoricoDoc, NumeroDoc, CodigoBancario, NumeroBancario from %1 order by NUMLCT, A02_D_C desc, ID")
                               .arg(preparacao_.TabelaDeLancamentos()));
         !l->eof(); l->next())
        // an ordinary entry tells its own history; another tells its kind, the history and the person
        partidas.push_back({l->fieldByName(QStringLiteral("NUMLCT")).asLargeInt(), Dia(l->fieldByName(QStringLiteral("Data")).value()),
                            S(*l, "Fechamento").trimmed() == u"S", S(*l, "A02_CODCTA").trimmed(), S(*l, "A02_D_C").trimmed(),
                            HistoricoDaLinha(*l).trimmed(), Centavos(*l, "A02_VALOR")});
    const std::vector<TLancamentoDoDiario> lancamentos = LancamentosDoDiario(partidas, ocorrencias_);
    acompanhamento_->Preparar(40, int(lancamentos.size()));
    for (const TLancamentoDoDiario &lancamento : lancamentos) {
        acompanhamento_->Item();
        QStringList c{QString::number(lancamento.Numero), sped::Data(lancamento.Data), sped::Centavos(lancamento.Valor), lancamento.Indicador};
        // From 2018 on the record ends with one more field, left empty here.
        if (!de2013 && inicio > QDate(2017, 12, 31))
            c << QString();
        escritor_.Registro(QStringLiteral("I200"), c);
        // The lines of an entry follow their I200 directly, which is what ties them to it.
        for (const TPartidaDoDiario &p : lancamento.Partidas)
            escritor_.Registro(QStringLiteral("I250"), {p.Conta, QString(), sped::Centavos(p.Valor), p.Lado, QString(), QString(), p.Historico, QString()});
    }

    // the result accounts before closing, at every closing date, zero balances included
    for (const TSaldosDeResultado &r : resultado_) {
        const std::map<QString, qint64> &saldos = r.saldos;
        escritor_.Registro(QStringLiteral("I350"), {sped::Data(r.data)});
        // The loop goes over the chart of that date and not over the balances, so a result account
        // that never moved also gets its line. A date without a plan has an empty chart and leaves
        // its I350 alone.
        for (const TContaECD &c : PlanoDaData(r.plano).contas) {
            if (!c.Analitica() || c.NaturezaSped != u"04")
                continue;
            const auto it = saldos.find(c.Codigo);
            const qint64 saldo = it == saldos.end() ? 0 : it->second;
            escritor_.Registro(QStringLiteral("I355"), {c.Codigo, QString(), Quantia(saldo), Sit(saldo, c.Natureza)});
        }
    }
    escritor_.FecharBloco(QStringLiteral("I"));
}

void TGeracaoECD::EscreverBlocoJ()
{
    const QDate inicio = opcoes_.DataIni;
    const bool de2013 = opcoes_.Geracao != TGeracaoDoLivro::De2014;
    const bool leiaute100 = opcoes_.Geracao == TGeracaoDoLivro::Anterior;
    escritor_.Registro(QStringLiteral("J001"), {QStringLiteral("0")});
    if (opcoes_.GerarBalanco || opcoes_.GerarDemonstrativo) {
        QList<std::pair<QDate, QDate>> periodos;
        if (opcoes_.Apuracao == 1) {
            const int y = inicio.year();
            // The quarters run from 1 January whatever the book's first day is, unlike those of
            // PeriodosDoBalanco. Only the end date links the two: it selects the balances and the
            // statement lines written under each J005.
            periodos = {{QDate(y, 1, 1), QDate(y, 3, 31)}, {QDate(y, 4, 1), QDate(y, 6, 30)}, {QDate(y, 7, 1), QDate(y, 9, 30)},
                        {QDate(y, 10, 1), QDate(y, 12, 31)}};
        } else {
            periodos = {{opcoes_.DataIni, opcoes_.DataFim}};
        }
        for (const auto &[ini, fim] : periodos) {
            escritor_.Registro(QStringLiteral("J005"), {sped::Data(ini), sped::Data(fim), QStringLiteral("1"), QString()});
            if (opcoes_.GerarBalanco)
                EscreverBalanco(fim);
            if (opcoes_.GerarDemonstrativo)
                EscreverDemonstrativo(fim);
        }
    }
    escritor_.Registro(QStringLiteral("J900"), {QStringLiteral("TERMO DE ENCERRAMENTO"), QString::number(opcoes_.Ordem), opcoes_.Natureza,
                                                Empresa("RAZAO_SOC"), QStringLiteral("0000000000"), sped::Data(opcoes_.DataIni),
                                                sped::Data(opcoes_.DataFim)});
    // From 2016 on each J930 gains a last field telling who is responsible for the book, and the
    // company itself signs first, with N there.
    const bool comResponsavel = !de2013 && inicio > QDate(2015, 12, 31);
    if (comResponsavel)
        escritor_.Registro(QStringLiteral("J930"), {Empresa("RAZAO_SOC"), Empresa("CGC"), QString::fromUtf8("Signatário da ECD com e-CNPJ ou e-PJ"),
                                                    QStringLiteral("001"), QString(), QString(), QString(), QString(), QString(), QString(),
                                                    QStringLiteral("N")});
    // the legal responsible person first, then the accountant; a number not registered gives no line
    struct TSignatario {
        std::optional<TSignatarioContabil> cadastro;
        QString desctipo, tipo, crc, uf, sequencial, validade, responsavel;
    };
    const auto responsavel = preparacao_.Signatario(opcoes_.Responsavel, "responsável legal");
    // Reading the number and writing it again removes blanks and leading zeros, so ' 045' becomes
    // 45; a text that is no whole number stops the run.
    const QString tipo = QString::number(Numero(opcoes_.Tipo, "qualificação"));
    const TSignatario signatarios[] = {
        {responsavel, opcoes_.DescTipo, tipo, QString(), QString(), QString(), QString(), QStringLiteral("S")},
        {preparacao_.Signatario(opcoes_.Contabilista, "contabilista"), QStringLiteral("Contabilista"), QStringLiteral("900"), opcoes_.CRC,
         opcoes_.UF, opcoes_.Sequencial, sped::Data(opcoes_.Validade), QStringLiteral("N")},
    };
    for (const TSignatario &s : signatarios) {
        if (!s.cadastro)
            continue;
        // Name, CRC and the contact fields are cut to fixed lengths, so a longer text loses its
        // end without an occurrence. The layout 1.00 stops after the CRC.
        QStringList campos{s.cadastro->Nome.left(50), DigitosDoDocumento(s.cadastro->CpfCnpj), s.desctipo, s.tipo, s.crc.left(30)};
        if (!leiaute100) {
            campos << s.cadastro->Email.left(60) << s.cadastro->Telefone.left(11) << s.uf.left(2) << s.sequencial.left(20) << s.validade;
            if (comResponsavel)
                campos << s.responsavel;
        }
        escritor_.Registro(QStringLiteral("J930"), campos);
    }
    // the other participants the window kept for this very period
    if (!de2013)
        for (auto c = Consulta(QStringLiteral("select * from CadastrosECD where datediff(day, DataIni, :Ini) = 0 and datediff(day, DataFim, :Fim) = 0 "
                                              "order by id"),
                               {{QStringLiteral("Ini"), Momento(opcoes_.DataIni)}, {QStringLiteral("Fim"), Momento(opcoes_.DataFim)}});
             !c->eof(); c->next()) {
            // These fields are written as stored, in the same order as those of the two
            // signatories above, so a change to one list has to be made in the other.
            QStringList campos{S(*c, "Nomecad"), S(*c, "cgccpf"), S(*c, "Desctipo"), S(*c, "Tipo"), S(*c, "CRC"), S(*c, "Email"), S(*c, "Fone"),
                               S(*c, "UF"), S(*c, "Sequencial"), S(*c, "Validade")};
            if (comResponsavel)
                campos << S(*c, "Responsavel");
            escritor_.Registro(QStringLiteral("J930"), campos);
        }
    escritor_.FecharBloco(QStringLiteral("J"));
}

// The balance sheet at the end of a period: the accounts of groups 1 and 2, a synthetic one the
// sum of the analytic accounts under it.
void TGeracaoECD::EscreverBalanco(const QDate &fim)
{
    // The balances are found by the end of the period; an end that was not collected writes
    // nothing.
    const TSaldosDoBalanco *saldos = nullptr;
    for (const TSaldosDoBalanco &b : balanco_)
        if (b.fim == fim)
            saldos = &b;
    if (!saldos)
        return;
    // The map is sorted by code, so the accounts under a prefix stand together and the sum can
    // stop at the first that does not fit. With 1101, 1102 and 12, asking for 11 adds the first
    // two. The map must hold analytic accounts only: a synthetic account's own total in it would
    // be counted twice. For an analytic account the sum is its own balance.
    const auto soma = [](const std::map<QString, qint64> &m, const QString &conta) {
        qint64 total = 0;
        for (auto it = m.lower_bound(conta); it != m.end() && it->first.startsWith(conta); ++it)
            total += it->second;
        return total;
    };
    const QDate inicio = opcoes_.DataIni;
    const bool de2013 = opcoes_.Geracao != TGeracaoDoLivro::De2014;
    const bool leiaute100 = opcoes_.Geracao == TGeracaoDoLivro::Anterior;
    // The chart and mask are those of the period's last day, the same plan in which the balances
    // were read.
    const TPlanoDaData &plano = PlanoDaData(saldos->plano);
    for (const TContaECD &c : plano.contas) {
        if (!c.Codigo.startsWith(u'1') && !c.Codigo.startsWith(u'2'))
            continue;
        const qint64 saldo = soma(saldos->final, c.Codigo), saldoIni = soma(saldos->inicio, c.Codigo);
        const QString sit = Sit(saldo, c.Natureza), sitIni = Sit(saldoIni, c.Natureza);
        const QString indicador = c.Codigo.left(1);
        if (de2013) {
            // The older books leave out an account whose closing balance is zero, even if it had
            // an opening one, and they show every level.
            if (saldo == 0)
                continue;
            QStringList campos{c.Codigo, QString::number(c.Nivel), indicador, c.Descricao, Quantia(saldo), sit};
            if (!leiaute100)
                campos << Quantia(saldoIni) << sitIni;
            escritor_.Registro(QStringLiteral("J100"), campos);
            continue;
        }
        // Accounts below the chosen level are left out, their amounts being already in the sums
        // above them. An analytic account goes only when both balances are zero, while a synthetic
        // one stays even then.
        if (NivelDaConta(c.Codigo, plano.mascara) > opcoes_.Nivel || (saldo == 0 && saldoIni == 0 && c.Analitica()))
            continue;
        const bool de2018 = inicio >= QDate(2018, 1, 1);
        QStringList campos{c.Codigo};
        if (de2018)
            campos << (c.Nivel == opcoes_.Nivel ? QStringLiteral("D") : QStringLiteral("T"));
        campos << QString::number(c.Nivel);
        if (de2018)
            campos << c.Superior << (c.NaturezaSped == u"01" ? QStringLiteral("A") : QStringLiteral("P"));
        else
            campos << indicador;
        campos << c.Descricao;
        // From 2018 on the opening balance comes before the closing one; earlier books have them
        // the other way round.
        if (de2018)
            campos << Quantia(saldoIni) << sitIni << Quantia(saldo) << sit;
        else
            campos << Quantia(saldo) << sit << Quantia(saldoIni) << sitIni;
        if (inicio >= QDate(2017, 1, 1))
            campos << QString();
        escritor_.Registro(QStringLiteral("J100"), campos);
    }
}

void TGeracaoECD::Salvar() const
{
    // The file is written from the records in memory and needs no database any more.
    escritor_.Gravar(opcoes_.Arquivo.trimmed());
}

std::vector<TLancamentoDoDiario> LancamentosDoDiario(const std::vector<TPartidaDoDiario> &partidas, QStringList &ocorrencias)
{
    // The map groups the lines by number, even when they do not come together, and gives the
    // entries back in ascending order.
    std::map<qint64, TLancamentoDoDiario> porNumero;
    std::set<qint64> comDebito, misturados;
    for (const TPartidaDoDiario &p : partidas) {
        auto [it, novo] = porNumero.try_emplace(p.Numero);
        TLancamentoDoDiario &l = it->second;
        // The first line of an entry sets its date and indicator. A later one that differs changes
        // nothing but marks the entry for an occurrence.
        if (novo) {
            l.Numero = p.Numero;
            l.Data = p.Data;
            l.Indicador = p.Encerramento ? QStringLiteral("E") : QStringLiteral("N");
        } else if (p.Data != l.Data || p.Encerramento != (l.Indicador == u"E")) {
            misturados.insert(p.Numero);
        }
        // The entry's value is the sum of its debits alone, as the credits only mirror it: a debit
        // of 100.00 against credits of 60.00 and 40.00 gives 10000 cents.
        if (p.Lado == u"D") {
            l.Valor += p.Valor;
            comDebito.insert(p.Numero);
        }
        l.Partidas.push_back(p);
    }
    std::vector<TLancamentoDoDiario> r;
    for (auto &[numero, l] : porNumero) {
        // Having had a debit line is recorded apart from the value, so an entry whose debits add
        // up to zero is still kept, while one with credits only is left out.
        if (!comDebito.count(numero))
            continue;
        // one I200 per entry: two would repeat its lines under each
        if (misturados.count(numero))
            ocorrencias << QString::fromUtf8("O lançamento nº%1 tem partidas com datas ou indicadores de encerramento diferentes: foi gravado uma "
                                             "vez no Registro I200, com a data %2 e o indicador %3")
                               .arg(numero)
                               .arg(l.Data.toString(QStringLiteral("dd/MM/yyyy")), l.Indicador);
        r.push_back(std::move(l));
    }
    return r;
}

TResultadoECD ExecutarExportacaoECD(db::Connection &conexao, const TOpcoesECD &opcoes, TAcompanhamentoECD *acompanhamento)
{
    TResultadoECD r;
    TGeracaoECD g(conexao, opcoes, acompanhamento);
    // Invalid options end the run here, before any query, with the message of the check and the
    // outcome the result starts with.
    r.mensagem = g.Verificar();
    if (!r.mensagem.isEmpty())
        return r;
    const QString nome = opcoes.Arquivo.trimmed();
    try {
        g.Coletar();
        g.Montar();
        // The tables are dropped before the file is saved, so a failed drop is reported as a run
        // without a file. Should an earlier step fail, the destructor of `g` drops them.
        g.ApagarTabelasDeTrabalho();
        g.Salvar();
    } catch (const EAbort &) {
        // A cancelled run is caught ahead of the general handler so that it gets a message of its
        // own.
        r.desfecho = TDesfechoECD::NaoGerado;
        r.mensagem = QString::fromUtf8("O arquivo '%1' não foi gerado: a geração foi cancelada").arg(nome);
        return r;
    } catch (const std::exception &e) {
        r.desfecho = TDesfechoECD::NaoGerado;
        r.mensagem = QString::fromUtf8("O arquivo '%1' não foi gerado: %2").arg(nome, MensagemDaExcecao(e));
        return r;
    }
    r.ocorrencias = g.Ocorrencias();
    // Occurrences do not hold the file back: it has been saved by now, and they only change the
    // outcome and the message.
    r.desfecho = r.ocorrencias.isEmpty() ? TDesfechoECD::Gerado : TDesfechoECD::GeradoComErros;
    r.mensagem = r.ocorrencias.isEmpty() ? QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(nome)
                                         : QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(nome);
    return r;
}

}
