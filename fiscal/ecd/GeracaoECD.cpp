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

namespace fiscal::ecd {

namespace {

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

QString S(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

qint64 Centavos(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? sped::EmCentavos(f->asFloat()) : 0;
}

QString Sit(qint64 saldo, const QString &natureza)
{
    return saldo > 0 ? QStringLiteral("D") : saldo < 0 ? QStringLiteral("C") : natureza;
}

QString Quantia(qint64 centavos)
{
    return sped::Centavos(std::llabs(centavos));
}

// A registration number typed in the window: a whole number or the run stops.
qint64 Numero(const QString &texto, const char *quem)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é um número válido (%2)").arg(texto.trimmed(), QString::fromUtf8(quem)));
    return n;
}

}

std::vector<TMesECD> MesesDoPeriodo(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        throw EErro(QString::fromUtf8("A data final não pode ser anterior à data inicial."));
    std::vector<TMesECD> meses;
    for (QDate m = inicio; m <= fim; m = QDate(m.year(), m.month(), 1).addMonths(1)) {
        const QDate ultimo(m.year(), m.month(), m.daysInMonth());
        meses.push_back({m, ultimo > fim ? fim : ultimo, 0});
    }
    return meses;
}

TGeracaoECD::TGeracaoECD(db::Connection &conexao, TOpcoesECD opcoes, TAcompanhamentoECD *acompanhamento)
    : conexao_(conexao), opcoes_(std::move(opcoes)), acompanhamento_(acompanhamento ? acompanhamento : &semAcompanhamento_),
      escritor_(BlocosDoArquivoECD(), RegistrosDo9900ECD(opcoes_.Geracao))
{
    static std::atomic<int> geracoes{0};
    // temporary tables belong to the connection; the number keeps two runs of one program apart
    lancamentos_ = QStringLiteral("#LctoECD%1").arg(++geracoes);
    scp_ = opcoes_.Geracao == TGeracaoDoLivro::De2014 && opcoes_.TipoECD == u"2" ? opcoes_.CodigoSCP() : 0;
}

TGeracaoECD::~TGeracaoECD()
{
    try {
        ApagarTabelasDeTrabalho();
    } catch (...) {
    }
}

void TGeracaoECD::ApagarTabelasDeTrabalho()
{
    while (!tabelasCriadas_.isEmpty())
        conexao_.execute(QStringLiteral("drop table ") + tabelasCriadas_.takeLast());
}

std::unique_ptr<db::Dataset> TGeracaoECD::ConsultaComParametros(const QString &sql, db::Params parametros) const
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&conexao_);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    d->setSql(sql);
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
    return d->eof() ? QVariant() : d->field(0).value();
}

int TGeracaoECD::PlanoDoDia(const QDate &dia) const
{
    return Valor(QStringLiteral("select dbo.ObterNUMPLC(:Dia)"), {{QStringLiteral("Dia"), Momento(dia)}}).toInt();
}

QString TGeracaoECD::Verificar() const
{
    return VerificarOpcoesECD(opcoes_);
}

QList<QDate> TGeracaoECD::DatasDeEncerramento() const
{
    if (opcoes_.Apuracao != 1)
        return {opcoes_.DataFim};
    const int y = opcoes_.DataIni.year();
    return {QDate(y, 3, 31), QDate(y, 6, 30), QDate(y, 9, 30), QDate(y, 12, 31)};
}

QList<std::pair<QDate, QDate>> TGeracaoECD::PeriodosDoBalanco() const
{
    if (opcoes_.Apuracao != 1)
        return {{opcoes_.DataIni, opcoes_.DataFim}};
    const int y = opcoes_.DataIni.year();
    return {{opcoes_.DataIni, QDate(y, 3, 31)}, {QDate(y, 4, 1), QDate(y, 6, 30)}, {QDate(y, 7, 1), QDate(y, 9, 30)}, {QDate(y, 10, 1), QDate(y, 12, 31)}};
}

bool TGeracaoECD::ContaNoNivel(const QString &conta) const
{
    return NivelDaConta(conta, mascara_) <= opcoes_.Nivel;
}

QString TGeracaoECD::Empresa(const char *coluna) const
{
    return empresa_.value(QString::fromUtf8(coluna).toUpper()).toString();
}

QString TGeracaoECD::CondicaoDasLinhas() const
{
    // the partnership always applies, also with a cost-centre filter
    QString c = QStringLiteral(" and coalesce(h.SCP, 0) = :SCP");
    if (!filtro_.isEmpty())
        c += QStringLiteral(" and l.CONTACC in (select LCBA9.CONTACC from LCBA9 where ") + filtro_ + u')';
    return c;
}

void TGeracaoECD::ParametrosDasLinhas(db::Params &p) const
{
    p.add(db::Param(QStringLiteral("SCP"))).setValue(scp_);
    for (const auto &[nome, valor] : valoresDoFiltro_)
        p.add(db::Param(nome)).setValue(valor);
}

void TGeracaoECD::Coletar()
{
    acompanhamento_->Fase(QString::fromUtf8("Criando arquivo temporário..."));
    meses_ = MesesDoPeriodo(opcoes_.DataIni, opcoes_.DataFim);
    plano_ = PlanoDoDia(opcoes_.DataIni);
    for (TMesECD &m : meses_) {
        m.Plano = PlanoDoDia(m.Fim);
        if (m.Plano != plano_)
            throw EErro(QString::fromUtf8("Plano de contas de todo o período deve ser o mesmo"));
    }
    // the cost centres' condition: typed values reach the statements as parameters only
    const QString filtro = opcoes_.FiltroCC.trimmed();
    if (!filtro.isEmpty()) {
        TInfoCampoFiltro campo;
        campo.Nome = QStringLiteral("Centro de custo");
        campo.NomeCompleto = QStringLiteral("LCBA9.CONTACC");
        campo.TipoDado = db::FieldType::String;
        campo.Tamanho = 21;
        const TCondicaoParametrizada c =
            ParametrizarCondicao(MontarFiltroSQL(QStringLiteral("Centro de custo: ") + filtro, std::vector<TInfoCampoFiltro>{campo}),
                                 QStringLiteral("FiltroCC"));
        filtro_ = c.texto;
        for (const auto &v : c.valores)
            valoresDoFiltro_.emplace_back(v.first, v.second);
    }
    LerCabecalho();
    LerContas();
    LerLancamentos();
    acompanhamento_->Fase(QString::fromUtf8("Buscando saldos..."));
    abertura_ = SaldosNoDia(opcoes_.DataIni.addDays(-1), false);
    if (opcoes_.GerarBalanco || opcoes_.Geracao == TGeracaoDoLivro::De2013)
        LerSaldosDoBalanco();
    acompanhamento_->Fase(QString::fromUtf8("Acumulando saldos contas de resultado..."));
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
    if (!GerarDemonstrativoECD())
        throw EErro(QString::fromUtf8("O demonstrativo de resultados ainda não faz parte do programa"));
    for (auto d = Consulta(QString::fromUtf8("select Nome, [Expressão] as Expressao from DEMONSTRATIVO where Titulo = :Titulo and Tipo = 'S' "
                                             "order by Nome"),
                           {{QStringLiteral("Titulo"), opcoes_.Modelo}});
         !d->eof(); d->next())
        linhasDoModelo_.emplace_back(S(*d, "Nome").trimmed(), S(*d, "Expressao").trimmed());
    demonstrativo_ = QStringLiteral("#RegJ150%1").arg(lancamentos_.mid(8));
    conexao_.execute(QString::fromUtf8("create table %1 (Data datetime, Nome varchar(30), [Nível] int, [Descrição] varchar(2000), "
                                       "Valor numeric(16,2), Sit varchar(1), Ind varchar(1), IND_GRP varchar(1), IND_COD_AGL varchar(1), "
                                       "PAI varchar(30), ValorAnterior numeric(16,2), IndAnterior varchar(1))")
                         .arg(demonstrativo_));
    tabelasCriadas_ << demonstrativo_;
    for (const QString &aviso :
         GerarDemonstrativoECD()(conexao_, demonstrativo_, opcoes_, opcoes_.FiltroCC.trimmed().isEmpty() ? QStringLiteral("Vazio") : opcoes_.FiltroCC))
        Ocorrencia(aviso);
}

QStringList TGeracaoECD::LinhasDoDemonstrativo(const QString &conta) const
{
    QStringList nomes;
    const auto casa = [&conta](const QString &expressao) {
        QString padrao;
        for (const QChar ch : expressao)
            padrao += ch == u'%' ? QStringLiteral(".*") : ch == u'_' ? QStringLiteral(".") : QRegularExpression::escape(QString(ch));
        return QRegularExpression(QRegularExpression::anchoredPattern(padrao)).match(conta).hasMatch();
    };
    for (const auto &[nome, expressao] : linhasDoModelo_) {
        bool achada = expressao.contains(conta) || casa(expressao);
        // a list of patterns ("11%;"2101"") matches by any of its items
        if (!achada && expressao.contains(u';'))
            for (QString item : QString(expressao).replace(u';', u',').split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
                achada = achada || casa(item.remove(u'"'));
        if (achada)
            nomes << nome;
    }
    nomes.removeDuplicates();
    return nomes;
}

void TGeracaoECD::EscreverDemonstrativo(const QDate &fim)
{
    if (demonstrativo_.isEmpty())
        return;
    const QDate inicio = opcoes_.DataIni;
    const bool de2013 = opcoes_.Geracao == TGeracaoDoLivro::De2013;
    const bool de2015 = inicio > QDate(2014, 12, 31), de2017 = inicio >= QDate(2017, 1, 1), de2018 = inicio > QDate(2017, 12, 31),
               de2019 = inicio > QDate(2018, 12, 31);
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
        c << (v.isEmpty() ? QStringLiteral("0") : v);
        if (de2018)
            c << S(*l, "Ind");
        else
            c << S(*l, "Sit");
        if (de2018)
            c << S(*l, "IND_GRP");
        if (de2015 && !de2018)
            c << QString() << QString();
        if (de2017)
            c << QString();
        escritor_.Registro(QStringLiteral("J150"), c);
    }
}

void TGeracaoECD::LerCabecalho()
{
    auto p = Consulta(QString::fromUtf8("select p.RAZAO_SOC, p.CGC, p.INSCRICAO, p.ENDERECO, p.CIDADE, p.ESTADO, p.CEP, p.DataSaldoContabil, "
                                        "m.[CódigoIBGE] as IBGE from PEMPRESA p left join [Municípios] m on m.Cidade = p.CIDADE and m.UF = p.ESTADO"));
    if (!p->eof())
        for (int i = 0; i < p->fieldCount(); ++i)
            empresa_.insert(p->field(i).fieldName().toUpper(), p->field(i).value());
    auto f = Consulta(QString::fromUtf8("select [InscriçãoMunicipal] as IM from FILIAL where coalesce([InscriçãoMunicipal], '') <> '' order by FILIAL"));
    empresa_.insert(QStringLiteral("IM"), f->eof() ? QString() : S(*f, "IM"));
    dataDoPlano_ = Dia(Valor(QStringLiteral("select Data from LCBA1Hdr where NUMPLC = :Plano"), {{QStringLiteral("Plano"), plano_}}));
    if (!dataDoPlano_.isValid())
        dataDoPlano_ = Dia(empresa_.value(QStringLiteral("DATASALDOCONTABIL")));
    mascara_ = Valor(QStringLiteral("select MASCPCONTA from LCBA1Hdr where NUMPLC = :Plano"), {{QStringLiteral("Plano"), plano_}}).toString().trimmed();
    if (mascara_.isEmpty())
        mascara_ = Valor(QStringLiteral("select MASCPCONTA from PEMPRESA")).toString().trimmed();
}

void TGeracaoECD::LerContas()
{
    auto c = Consulta(QStringLiteral("select A01_CODCTA, A01_DESCTA, upper(A01_NATCTA) as NATCTA, upper(A01_TIPCTA) as TIPCTA, NaturezaSPED, "
                                     "ContaReferencial, ContaCorrelata, GrupoSubConta, dbo.NivelContaContabil(A01_CODCTA, NUMPLC) as Nivel, "
                                     "dbo.ObterContaSuperior(NUMPLC, A01_CODCTA) as Superior from LCBA1 where NUMPLC = :Plano order by A01_CODCTA"),
                      {{QStringLiteral("Plano"), plano_}});
    for (; !c->eof(); c->next()) {
        TContaECD a;
        a.Codigo = S(*c, "A01_CODCTA").trimmed();
        a.Descricao = S(*c, "A01_DESCTA");
        a.Natureza = S(*c, "NATCTA").trimmed();
        a.Tipo = S(*c, "TIPCTA").trimmed();
        a.NaturezaSped = S(*c, "NaturezaSPED").trimmed();
        a.Referencial = S(*c, "ContaReferencial").trimmed();
        a.Correlata = S(*c, "ContaCorrelata").trimmed();
        a.GrupoSubConta = S(*c, "GrupoSubConta").trimmed();
        a.Nivel = c->fieldByName(QStringLiteral("Nivel")).asInteger();
        a.Superior = S(*c, "Superior").trimmed();
        contas_.push_back(std::move(a));
    }
}

// The period's journal lines of the book's partnership (and cost centres), once, into the run's
// own table; every later step reads them there.
void TGeracaoECD::LerLancamentos()
{
    conexao_.execute(QStringLiteral("create table %1 (Data datetime, NUMLCT int, ID int, A02_CODCTA varchar(30), A02_VALOR numeric(15,2), "
                                    "A02_D_C varchar(1), A02_HISTOR varchar(2000), CONTACC varchar(20), SCP int, Fechamento varchar(1), "
                                    "Tipo varchar(40), NUMCAD int, NOMECAD varchar(60))")
                         .arg(lancamentos_));
    tabelasCriadas_ << lancamentos_;
    db::Params p;
    ParametrosDasLinhas(p);
    p.add(db::Param(QStringLiteral("Plano"))).setValue(plano_);
    p.add(db::Param(QStringLiteral("Inicio"))).setValue(Momento(opcoes_.DataIni));
    p.add(db::Param(QStringLiteral("Limite"))).setValue(Momento(opcoes_.DataFim.addDays(1)));
    conexao_.execute(QStringLiteral("insert into %1 (Data, NUMLCT, ID, A02_CODCTA, A02_VALOR, A02_D_C, A02_HISTOR, CONTACC, SCP, Fechamento, Tipo, "
                                    "NUMCAD, NOMECAD) select h.Data, h.NUMLCT, l.ID, l.A02_CODCTA, l.A02_VALOR, upper(l.A02_D_C), l.A02_HISTOR, "
                                    "l.CONTACC, coalesce(h.SCP, 0), upper(coalesce(h.Fechamento, 'N')), h.Tipo, l.NUMCAD, c.NOMECAD "
                                    "from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT left join CADASTRO c on c.NUMCAD = l.NUMCAD "
                                    "where l.NUMPLC = :Plano and h.Data >= :Inicio and h.Data < :Limite")
                             .arg(lancamentos_) +
                         CondicaoDasLinhas(),
                     p);
}

std::map<QString, qint64> TGeracaoECD::SaldosNoDia(const QDate &dia, bool antesDoEncerramento) const
{
    std::map<QString, qint64> saldos;
    db::Params p;
    ParametrosDasLinhas(p);
    p.add(db::Param(QStringLiteral("Plano"))).setValue(plano_);
    QString abertura;
    if (!filtro_.isEmpty())
        abertura = QStringLiteral("select Conta, sum(Saldo) as Saldo from SaldoContaCC where NUMPLC = :Plano and [Centro de custo] in "
                                  "(select LCBA9.CONTACC from LCBA9 where ") +
                   filtro_ + QStringLiteral(") group by Conta");
    else if (scp_ != 0)
        abertura = QStringLiteral("select Conta, Saldo from SaldoSCP where NUMPLC = :Plano and SCP = :SCP");
    else
        abertura = QStringLiteral("select A01_CODCTA as Conta, A01_SDOINI as Saldo from LCBA1 where NUMPLC = :Plano "
                                  "and coalesce(A01_TIPCTA, 'A') <> 'S'");
    for (auto a = ConsultaComParametros(abertura, p); !a->eof(); a->next())
        saldos[S(*a, "Conta").trimmed()] += Centavos(*a, "Saldo");
    // the plan's lines from the day after its opening balances through the day
    const QDate desde = Dia(Valor(QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)"), {{QStringLiteral("Plano"), plano_}}));
    p.add(db::Param(QStringLiteral("Desde"))).setValue(Momento(desde.isValid() ? desde.addDays(1) : QDate(1900, 1, 1)));
    p.add(db::Param(QStringLiteral("Dia"))).setValue(Momento(dia));
    p.add(db::Param(QStringLiteral("Limite"))).setValue(Momento(dia.addDays(1)));
    // bounds, not a function of every line's date: the statement reads the days it names
    const QString encerramento = antesDoEncerramento
                                     ? QStringLiteral(" and not (coalesce(h.Fechamento, 'N') = 'S' and h.Data >= :Dia)")
                                     : QString();
    for (auto m = ConsultaComParametros(QStringLiteral("select l.A02_CODCTA as Conta, sum(case upper(l.A02_D_C) when 'D' then l.A02_VALOR when 'C' then "
                                          "-l.A02_VALOR else 0 end) as Saldo from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                          "where l.NUMPLC = :Plano and h.Data >= :Desde and h.Data < :Limite") +
                               CondicaoDasLinhas() + encerramento + QStringLiteral(" group by l.A02_CODCTA"),
                           p);
         !m->eof(); m->next())
        saldos[S(*m, "Conta").trimmed()] += Centavos(*m, "Saldo");
    return saldos;
}

void TGeracaoECD::LerSaldosDoBalanco()
{
    for (const auto &[ini, fim] : PeriodosDoBalanco())
        balanco_.push_back({fim, SaldosNoDia(ini.addDays(-1), false), SaldosNoDia(fim, false)});
}

void TGeracaoECD::LerSaldosDeResultado()
{
    // read again at every date: a closing date may have closing entries of its own
    for (const QDate &d : DatasDeEncerramento())
        resultado_.emplace_back(d, SaldosNoDia(d, true));
}

// One walk over the months: each analytic account's opening balance, its month's movement from
// one grouped read of the journal, its closing balance carried to the next month.
void TGeracaoECD::AcumularMeses()
{
    // one grouped read of the run's table, each line's month told by the months' bounds
    QString mesDaLinha = QStringLiteral("case");
    db::Params limites;
    for (int i = 0; i < int(meses_.size()); ++i) {
        mesDaLinha += QStringLiteral(" when Data < :Limite%1 then %1").arg(i);
        limites.add(db::Param(QStringLiteral("Limite%1").arg(i))).setValue(Momento(meses_[size_t(i)].Fim.addDays(1)));
    }
    mesDaLinha += QStringLiteral(" end");
    std::map<std::pair<QString, int>, std::pair<qint64, qint64>> movimento;
    for (auto m = ConsultaComParametros(QStringLiteral("select A02_CODCTA as Conta, %2 as Mes, "
                                                       "sum(case when A02_D_C = 'D' then A02_VALOR else 0 end) as Debitos, "
                                                       "sum(case when A02_D_C = 'C' then A02_VALOR else 0 end) as Creditos from %1 "
                                                       "group by A02_CODCTA, %2")
                                            .arg(lancamentos_, mesDaLinha),
                                        limites);
         !m->eof(); m->next()) {
        auto &dc = movimento[{S(*m, "Conta").trimmed(), m->fieldByName(QStringLiteral("Mes")).asInteger()}];
        dc.first += Centavos(*m, "Debitos");
        dc.second += Centavos(*m, "Creditos");
    }
    int analiticas = 0;
    for (const TContaECD &c : contas_)
        analiticas += c.Analitica() ? 1 : 0;
    acompanhamento_->Preparar(25, int(meses_.size()) * analiticas);
    std::map<QString, qint64> corrente;
    for (int i = 0; i < int(meses_.size()); ++i) {
        qint64 soma = 0;
        for (const TContaECD &c : contas_) {
            if (!c.Analitica())
                continue;
            acompanhamento_->Item();
            const auto dc = movimento.find({c.Codigo, i});
            const qint64 debitos = dc == movimento.end() ? 0 : dc->second.first;
            const qint64 creditos = dc == movimento.end() ? 0 : dc->second.second;
            const std::map<QString, qint64> &origem = i == 0 ? abertura_ : corrente;
            const auto b = origem.find(c.Codigo);
            const qint64 saldo = b == origem.end() ? 0 : b->second;
            if (saldo == 0 && debitos == 0 && creditos == 0)
                continue;
            const qint64 final = saldo + debitos - creditos;
            soma += final;
            corrente[c.Codigo] = final;
            saldos_.push_back({i, c.Codigo, saldo, debitos, creditos, final, Sit(saldo, c.Natureza), Sit(final, c.Natureza)});
        }
        if (SomaDoMesDesbalanceada(double(soma) / 100.0))
            Ocorrencia(QString::fromUtf8("Soma dos saldos contábeis credores difere da soma dos saldos contábeis devedores. Diferença: %1 Data: %2 "
                                         "Filtro de Centros de Custos: %3")
                           .arg(sped::Centavos(soma), opcoes_.DataIni.toString(QStringLiteral("dd/MM/yyyy")),
                                opcoes_.FiltroCC.trimmed().isEmpty() ? QStringLiteral("Vazio") : opcoes_.FiltroCC));
    }
}

void TGeracaoECD::Montar()
{
    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo..."));
    EscreverBloco0();
    EscreverBlocoI();
    EscreverBlocoJ();
    escritor_.Bloco9();
    // both terms carry the file's line count, known only now
    const QString total = QStringLiteral("%1").arg(escritor_.TotalDeLinhas(), 10, 10, QChar(u'0'));
    escritor_.CorrigirCampo(QStringLiteral("I030"), 4, total);
    escritor_.CorrigirCampo(QStringLiteral("J900"), 5, total);
}

void TGeracaoECD::EscreverBloco0()
{
    const QDate inicio = opcoes_.DataIni;
    const bool de2013 = opcoes_.Geracao == TGeracaoDoLivro::De2013;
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
    if (de2013 || inicio < QDate(2015, 12, 31))
        c << opcoes_.NireOriginal;
    c << opcoes_.Porte;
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
    escritor_.AbrirBloco(QStringLiteral("0"), !meses_.empty());
    escritor_.Registro(QStringLiteral("0007"), {QStringLiteral("00"), QString()});
    if (!de2013 && opcoes_.TipoECD == u"1")
        for (auto s = Consulta(QStringLiteral("select CNPJ, Nome from SCP order by SCP")); !s->eof(); s->next())
            escritor_.Registro(QStringLiteral("0035"), {S(*s, "CNPJ"), S(*s, "Nome")});
    escritor_.FecharBloco(QStringLiteral("0"));
}

void TGeracaoECD::EscreverBlocoI()
{
    const QDate inicio = opcoes_.DataIni;
    const bool de2013 = opcoes_.Geracao == TGeracaoDoLivro::De2013;
    escritor_.AbrirBloco(QStringLiteral("I"), !meses_.empty());
    if (de2013)
        escritor_.Registro(QStringLiteral("I010"), {QStringLiteral("G"), QStringLiteral("2.00")});
    else
        escritor_.Registro(QStringLiteral("I010"), {opcoes_.TipoECD == u"2" ? QStringLiteral("S") : QStringLiteral("G"), CodigoDoLeiauteECD(inicio)});
    QStringList termo{QStringLiteral("TERMO DE ABERTURA"), QString::number(opcoes_.Ordem), opcoes_.Natureza.trimmed(), QStringLiteral("0000000000"),
                      Empresa("RAZAO_SOC").trimmed(), opcoes_.NIRE, Empresa("CGC"), sped::Data(opcoes_.Arquivamento), QString(),
                      Empresa("CIDADE").trimmed(), sped::Data(opcoes_.Encerramento)};
    if (de2013)
        termo << opcoes_.Auditor.trimmed() << opcoes_.CVM.trimmed();
    escritor_.Registro(QStringLiteral("I030"), termo);

    // the accounts, each with its referential account, its balance-sheet line and the accounts
    // that name it as correlated
    QHash<QString, QList<const TContaECD *>> correlatas;
    for (const TContaECD &c : contas_)
        if (!c.Correlata.isEmpty())
            correlatas[c.Correlata].append(&c);
    acompanhamento_->Preparar(5, int(contas_.size()));
    for (const TContaECD &c : contas_) {
        acompanhamento_->Item();
        escritor_.Registro(QStringLiteral("I050"),
                           {sped::Data(dataDoPlano_), c.NaturezaSped, c.Tipo, QString::number(c.Nivel), c.Codigo, c.Superior, c.Descricao.trimmed()});
        if (c.NaturezaSped == u"00")
            Ocorrencia(QString::fromUtf8("A conta %1 está com o campo Natureza Sped indefinido. Corrija essa conta para evitar erros de "
                                         "desbalanceamento nos registros do SPED.")
                           .arg(c.Codigo));
        if (!c.Referencial.isEmpty()) {
            if (de2013)
                escritor_.Registro(QStringLiteral("I051"), {QStringLiteral("10"), QString(), c.Referencial});
            else if (inicio < QDate(2019, 1, 1))
                escritor_.Registro(QStringLiteral("I051"), {QStringLiteral("1"), QString(), c.Referencial});
            else
                escritor_.Registro(QStringLiteral("I051"), {QString(), c.Referencial});
        }
        if (opcoes_.GerarDemonstrativo && (c.Analitica() || de2013))
            for (const QString &nome : LinhasDoDemonstrativo(c.Codigo))
                escritor_.Registro(QStringLiteral("I052"), {QString(), nome});
        if (opcoes_.GerarBalanco && c.Analitica()) {
            if (de2013) {
                escritor_.Registro(QStringLiteral("I052"), {QString(), c.Codigo});
            } else {
                // the balance sheet's line: the account of groups 1 and 2 at the detail level above it
                QStringList linhas;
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
                escritor_.Registro(QStringLiteral("I053"), {r->GrupoSubConta, r->Codigo, QString()});
    }

    // the cost centres the journal names
    {
        db::Params p;
        for (const auto &[nome, valor] : valoresDoFiltro_)
            p.add(db::Param(nome)).setValue(valor);
        auto cc = ConsultaComParametros(QStringLiteral("select LCBA9.CONTACC, LCBA9.A09_DESCST from LCBA9 where LCBA9.CONTACC in (select CONTACC from %1)%2 "
                                          "order by LCBA9.CONTACC")
                               .arg(lancamentos_, filtro_.isEmpty() ? QString() : QStringLiteral(" and (") + filtro_ + u')'),
                           p);
        for (; !cc->eof(); cc->next())
            escritor_.Registro(QStringLiteral("I100"), {sped::Data(inicio), S(*cc, "CONTACC").trimmed(), S(*cc, "A09_DESCST").trimmed()});
    }

    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Balancete..."));
    acompanhamento_->Preparar(10, int(saldos_.size()));
    size_t s = 0;
    for (int i = 0; i < int(meses_.size()); ++i) {
        const TMesECD &m = meses_[size_t(i)];
        escritor_.Registro(QStringLiteral("I150"), {sped::Data(m.Ini), sped::Data(m.Fim)});
        for (; s < saldos_.size() && saldos_[s].Mes == i; ++s) {
            acompanhamento_->Item();
            const TSaldoDoMes &l = saldos_[s];
            escritor_.Registro(QStringLiteral("I155"), {l.Conta, QString(), Quantia(l.Saldo), l.Sit, Quantia(l.Debitos), Quantia(l.Creditos),
                                                        Quantia(l.SaldoFinal), l.SitFinal});
        }
    }

    acompanhamento_->Fase(QString::fromUtf8("Montando arquivo - Diário..."));
    struct TLinha {
        QString conta, lado, historico;
        qint64 valor;
    };
    struct TLancamento {
        qint64 numero;
        QDate data;
        QString indicador;
        qint64 valor;
    };
    std::map<qint64, QList<TLinha>> linhas;
    std::map<std::tuple<qint64, QDate, QString>, qint64> debitos;
    for (auto l = Consulta(QStringLiteral("select NUMLCT, Data, A02_CODCTA, A02_VALOR, A02_D_C, A02_HISTOR, Fechamento, Tipo, NOMECAD from %1 "
                                          "order by NUMLCT, A02_D_C desc, ID")
                               .arg(lancamentos_));
         !l->eof(); l->next()) {
        const qint64 numero = l->fieldByName(QStringLiteral("NUMLCT")).asLargeInt();
        const QString lado = S(*l, "A02_D_C").trimmed();
        const qint64 valor = Centavos(*l, "A02_VALOR");
        // an ordinary entry tells its own history; another tells its kind, the history and the person
        const QString tipo = S(*l, "Tipo").trimmed(), historia = S(*l, "A02_HISTOR").trimmed(), nome = S(*l, "NOMECAD").trimmed();
        const bool comum = tipo.isEmpty() || tipo.compare(QStringLiteral("Comum"), Qt::CaseInsensitive) == 0;
        QString historico;
        if (comum && historia.isEmpty())
            historico = QString::fromUtf8("Histórico não informado");
        else {
            historico = comum ? historia : historia.isEmpty() ? tipo : tipo + QStringLiteral(" ref a ") + historia;
            if (!nome.isEmpty())
                historico += QStringLiteral(" de ") + nome;
        }
        linhas[numero].append({S(*l, "A02_CODCTA").trimmed(), lado, historico.trimmed(), valor});
        if (lado == u"D")
            debitos[{numero, Dia(l->fieldByName(QStringLiteral("Data")).value()),
                     S(*l, "Fechamento").trimmed() == u"S" ? QStringLiteral("E") : QStringLiteral("N")}] += valor;
    }
    acompanhamento_->Preparar(40, int(debitos.size()));
    qint64 anterior = 0;
    for (const auto &[chave, valor] : debitos) {
        acompanhamento_->Item();
        const auto &[numero, data, indicador] = chave;
        QStringList c{QString::number(numero), sped::Data(data), sped::Centavos(valor), indicador};
        if (!de2013 && inicio > QDate(2017, 12, 31))
            c << QString();
        escritor_.Registro(QStringLiteral("I200"), c);
        if (numero == anterior) {
            const auto proximo = linhas.upper_bound(numero);
            Ocorrencia(QString::fromUtf8("O lançamento nº%1 foi inserido duas vezes no Registro I200%1. O próximo lançamento em I250 é o %2")
                           .arg(numero)
                           .arg(proximo == linhas.end() ? QString() : QString::number(proximo->first)));
        }
        anterior = numero;
        const auto achadas = linhas.find(numero);
        const QList<TLinha> partidas = achadas == linhas.end() ? QList<TLinha>() : achadas->second;
        for (const TLinha &p : partidas)
            escritor_.Registro(QStringLiteral("I250"), {p.conta, QString(), sped::Centavos(p.valor), p.lado, QString(), QString(), p.historico, QString()});
        if (partidas.isEmpty())
            Ocorrencia(QString::fromUtf8("Não foram apresentadas partidas no Registro I250 para o lançamento nº: %1").arg(numero));
    }

    // the result accounts before closing, at every closing date, zero balances included
    for (const auto &[data, saldos] : resultado_) {
        escritor_.Registro(QStringLiteral("I350"), {sped::Data(data)});
        for (const TContaECD &c : contas_) {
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
    const bool de2013 = opcoes_.Geracao == TGeracaoDoLivro::De2013;
    escritor_.Registro(QStringLiteral("J001"), {QStringLiteral("0")});
    if (opcoes_.GerarBalanco || opcoes_.GerarDemonstrativo) {
        QList<std::pair<QDate, QDate>> periodos;
        if (opcoes_.Apuracao == 1) {
            const int y = inicio.year();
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
    const bool comResponsavel = !de2013 && inicio > QDate(2015, 12, 31);
    if (comResponsavel)
        escritor_.Registro(QStringLiteral("J930"), {Empresa("RAZAO_SOC"), Empresa("CGC"), QString::fromUtf8("Signatário da ECD com e-CNPJ ou e-PJ"),
                                                    QStringLiteral("001"), QString(), QString(), QString(), QString(), QString(), QString(),
                                                    QStringLiteral("N")});
    // the legal responsible person first, then the accountant; a number not registered gives no line
    struct TSignatario {
        qint64 numero;
        QString desctipo, tipo, crc, uf, sequencial, validade, responsavel;
    };
    const TSignatario signatarios[] = {
        {Numero(opcoes_.Responsavel, "responsável legal"), opcoes_.DescTipo, QString::number(Numero(opcoes_.Tipo, "qualificação")), QString(),
         QString(), QString(), QString(), QStringLiteral("S")},
        {Numero(opcoes_.Contabilista, "contabilista"), QStringLiteral("Contabilista"), QStringLiteral("900"), opcoes_.CRC, opcoes_.UF,
         opcoes_.Sequencial, sped::Data(opcoes_.Validade), QStringLiteral("N")},
    };
    for (const TSignatario &s : signatarios) {
        auto c = Consulta(QStringLiteral("select NOMECAD, CGCCPF, EMAIL, TELEFONE from CADASTRO where NUMCAD = :Numcad"), {{QStringLiteral("Numcad"), s.numero}});
        if (c->eof())
            continue;
        QStringList campos{S(*c, "NOMECAD").left(50), S(*c, "CGCCPF").left(14), s.desctipo, s.tipo, s.crc.left(30), S(*c, "EMAIL").left(60),
                           S(*c, "TELEFONE").left(11), s.uf.left(2), s.sequencial.left(20), s.validade};
        if (comResponsavel)
            campos << s.responsavel;
        escritor_.Registro(QStringLiteral("J930"), campos);
    }
    // the other participants the window kept for this very period
    if (!de2013)
        for (auto c = Consulta(QStringLiteral("select * from CadastrosECD where datediff(day, DataIni, :Ini) = 0 and datediff(day, DataFim, :Fim) = 0 "
                                              "order by id"),
                               {{QStringLiteral("Ini"), Momento(opcoes_.DataIni)}, {QStringLiteral("Fim"), Momento(opcoes_.DataFim)}});
             !c->eof(); c->next()) {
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
    const TSaldosDoBalanco *saldos = nullptr;
    for (const TSaldosDoBalanco &b : balanco_)
        if (b.fim == fim)
            saldos = &b;
    if (!saldos)
        return;
    const auto soma = [](const std::map<QString, qint64> &m, const QString &conta) {
        qint64 total = 0;
        for (auto it = m.lower_bound(conta); it != m.end() && it->first.startsWith(conta); ++it)
            total += it->second;
        return total;
    };
    const QDate inicio = opcoes_.DataIni;
    const bool de2013 = opcoes_.Geracao == TGeracaoDoLivro::De2013;
    for (const TContaECD &c : contas_) {
        if (!c.Codigo.startsWith(u'1') && !c.Codigo.startsWith(u'2'))
            continue;
        const qint64 saldo = soma(saldos->final, c.Codigo), saldoIni = soma(saldos->inicio, c.Codigo);
        const QString sit = Sit(saldo, c.Natureza), sitIni = Sit(saldoIni, c.Natureza);
        const QString indicador = c.Codigo.left(1);
        if (de2013) {
            if (saldo == 0)
                continue;
            escritor_.Registro(QStringLiteral("J100"), {c.Codigo, QString::number(c.Nivel), indicador, c.Descricao, Quantia(saldo), sit,
                                                        Quantia(saldoIni), sitIni});
            continue;
        }
        if (!ContaNoNivel(c.Codigo) || (saldo == 0 && saldoIni == 0 && c.Analitica()))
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
    escritor_.Gravar(opcoes_.Arquivo.trimmed());
}

TResultadoECD ExecutarExportacaoECD(db::Connection &conexao, const TOpcoesECD &opcoes, TAcompanhamentoECD *acompanhamento)
{
    TResultadoECD r;
    TGeracaoECD g(conexao, opcoes, acompanhamento);
    r.mensagem = g.Verificar();
    if (!r.mensagem.isEmpty())
        return r;
    const QString nome = opcoes.Arquivo.trimmed();
    try {
        g.Coletar();
        g.Montar();
        g.ApagarTabelasDeTrabalho();
        g.Salvar();
    } catch (const EAbort &) {
        r.desfecho = TDesfechoECD::NaoGerado;
        r.mensagem = QString::fromUtf8("O arquivo '%1' não foi gerado: a geração foi cancelada").arg(nome);
        return r;
    } catch (const std::exception &e) {
        r.desfecho = TDesfechoECD::NaoGerado;
        r.mensagem = QString::fromUtf8("O arquivo '%1' não foi gerado: %2").arg(nome, MensagemDaExcecao(e));
        return r;
    }
    r.ocorrencias = g.Ocorrencias();
    r.desfecho = r.ocorrencias.isEmpty() ? TDesfechoECD::Gerado : TDesfechoECD::GeradoComErros;
    r.mensagem = r.ocorrencias.isEmpty() ? QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(nome)
                                         : QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(nome);
    return r;
}

}
