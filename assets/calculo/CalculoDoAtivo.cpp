/*
 * Calculates the monthly depreciation and monetary correction of the fixed assets, and can undo
 * the latest months. Executar starts after the stored closing month and takes the assets one by
 * one through their months. CalcularMes reads the previous balance, applies the month's
 * occurrences and writes lines to LCTBEM and balances to SDOBEM. The month's state lives in
 * members (mes_, vb_, vd_, taxa_, the indices), so the helpers depend on the order of its calls.
 * Asset months are committed separately, but the closing month moves only after a run without
 * errors. ExcluirCalculoDoAtivo deletes from a month on and moves it back.
 */
#include "assets/calculo/CalculoDoAtivo.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace assets {

namespace {

// Needs a valid date: an invalid one has month 0 and would index before the array. MesAno checks
// this first.
QString NomeDoMes(const QDate &data)
{
    static const char *const kMeses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                         "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    return QString::fromUtf8(kMeses[data.month() - 1]);
}

QString MesAno(const QDate &data)
{
    return data.isValid() ? NomeDoMes(data) + u'/' + QString::number(data.year()) : QString();
}

// Turns a date into midnight of that day for a query parameter; an invalid date becomes a null
// value, and Dia does the reverse when reading.
QVariant Momento(const QDate &data)
{
    return data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant();
}

QDate Dia(const db::Field &f)
{
    return f.isNull() ? QDate() : f.asDateTime().date();
}

// The command comes back closed, with its parameters unset, and belongs to the caller.
std::unique_ptr<db::Dataset> Comando(db::Connection &conexao, const char *nome, const QString &sql)
{
    auto d = std::make_unique<db::Dataset>(QString::fromLatin1(nome));
    d->setConnection(&conexao);
    d->setCommandTimeout(0);
    d->setSql(sql);
    return d;
}

// The same datasets serve asset after asset, so a previous result is closed before the query runs
// with the parameters just set.
void Abrir(db::Dataset &d)
{
    d.close();
    d.open();
}

// The month of a date as the range [first day, first day of the next month).
void Mes(db::Dataset &d, const QDate &data, const char *inicio = "Ini", const char *fim = "Fim")
{
    d.paramByName(QString::fromLatin1(inicio)).setValue(Momento(PrimeiroDiaDoMes(data)));
    d.paramByName(QString::fromLatin1(fim)).setValue(Momento(PrimeiroDiaDoMes(data).addMonths(1)));
}

// Turns the stored group, one character from '0' to '3', into an index for vb_ and vd_: '2' gives
// 2. Anything else, blank included, throws the caller's message instead of indexing outside the
// arrays.
int Grupo(const db::Field &f, const char *mensagem)
{
    const QString g = f.asString().trimmed();
    if (g.size() != 1 || g[0] < u'0' || g[0] > u'3')
        throw EErro(QString::fromUtf8(mensagem));
    return g[0].unicode() - u'0';
}

const TValor kCem = TValor::DeInteiro(100);

}

// The asset as the selection read it.
struct TCalculoDoAtivo::Bem {
    int Numero = 0;
    QString Descricao;
    // A valid Base means that the asset entered with informed opening balances, so its first
    // calculated month is the one after Base. Without it, the calculation starts in the month of
    // Aquisicao.
    QDate Aquisicao, Base, Situacao;
    QString Sit;
    TValor ValorDeAquisicao, TaxaDoBem;
    std::vector<std::pair<QDate, TValor>> Taxas;  // TXDEPBEM by start
};

// Built once by the constructor and rerun with new parameters for the assets and months of a run.
struct TCalculoDoAtivo::Consultas {
    std::unique_ptr<db::Dataset> saldoAnterior, saldoInformado, ocorrencias, aquisicao, taxas, indice, verificaMes,
        removeLctApos, removeSdoApos, removeLctDoMes, insLct, insSdo, baixa;
};

TParametrosDoAtivo LerParametrosDoAtivo(db::Connection &empresa)
{
    TParametrosDoAtivo p;
    auto d = Comando(empresa, "qryParametrosAtivo",
                     QStringLiteral("select DataSaldoAtivo, IndiceCorrecaoAtivo, \"MêsContabilizaçãoAtivo\" from PEMPRESA"));
    d->open();
    if (!d->isEmpty()) {
        p.DataSaldo = Dia(d->field(0));
        p.Indice = d->field(1).asString().trimmed();
        p.MesContabilizado = Dia(d->field(2));
    }
    auto f = Comando(empresa, "qryParfnAtivo", QStringLiteral("select \"ContabilizarAquisiçãoNoAtivo\" from PARFN"));
    f->open();
    // An N, in upper or lower case, turns the posting of acquisitions off; a blank counts as yes.
    // Without a PARFN row the struct's default stands.
    if (!f->isEmpty())
        p.ContabilizarAquisicao = f->field(0).asString().trimmed().toUpper() != u"N";
    return p;
}

// Compares year and month and ignores the day. The sign tells where b lies: 1 when b is in a later
// month than a, -1 when it is in an earlier one. March against May gives 1, which is the reverse
// of the usual a-minus-b comparison.
int CompararMeses(const QDate &a, const QDate &b)
{
    if (b.year() != a.year())
        return b.year() < a.year() ? -1 : 1;
    if (b.month() != a.month())
        return b.month() < a.month() ? -1 : 1;
    return 0;
}

// Returns the last day of the month after the closing month: March closed gives 30 April. Without
// a closing month it counts from two months before today, so a day in May also gives 30 April, the
// last month that has ended. Going through the first day keeps month lengths out of the addition.
QDate PrimeiroMesDoCalculo(const TParametrosDoAtivo &parametros, const QDate &hoje)
{
    const QDate saldo = parametros.DataSaldo.isValid() ? parametros.DataSaldo : SomarMeses(hoje, -2);
    return UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(saldo), 1));
}

TCalculoDoAtivo::TCalculoDoAtivo(db::Connection &empresa, db::Connection &geral, const QDate &hoje, const QString &operador)
    : empresa_(empresa), geral_(geral), hoje_(hoje), operador_(operador), q_(std::make_unique<Consultas>())
{
    parametros_ = LerParametrosDoAtivo(empresa_);
    Consultas &q = *q_;
    q.saldoAnterior = Comando(empresa_, "qrySaldoAnterior",
                              QStringLiteral("select GRUPO, VALBEM, VALDEP from SDOBEM where NUMBEM=:NUMBEM and DATASDO>=:Ini and "
                                             "DATASDO<:Fim order by GRUPO"));
    q.saldoInformado = Comando(empresa_, "qrySaldoInformado",
                               QStringLiteral("select GRUPO, VALBEM, VALDEP from BSEBEM where NUMBEM=:NUMBEM order by GRUPO"));
    // The codes listed here are the ones AplicarOcorrencia has branches for; a code added to the
    // list without a branch makes the month fail there. Order matters, because an occurrence works
    // on the balances the earlier ones left, and NUMOCO settles those of the same day.
    q.ocorrencias = Comando(empresa_, "qryOcorbem",
                            QStringLiteral("select NUMOCO, DATAOCOR, OCORRENCIA, VALOR, PERC, PERCDEP from OCORBEM where "
                                           "NUMBEM=:NUMBEM and DATAOCOR>=:Ini and DATAOCOR<:Fim and OCORRENCIA in "
                                           "('0','2','8','9','A') order by DATAOCOR, NUMOCO"));
    q.aquisicao = Comando(empresa_, "qryOcorbemAq",
                          QStringLiteral("select NUMOCO from OCORBEM where NUMBEM=:NUMBEM and OCORRENCIA='Q' and DATAOCOR>=:Ini "
                                         "and DATAOCOR<:Fim order by NUMOCO"));
    q.taxas = Comando(empresa_, "qryTxdepbem", QStringLiteral("select Data, Taxa from TXDEPBEM where NUMBEM=:NUMBEM order by Data"));
    // Newest first, because ObterValorIndice takes the first row: the last value registered within
    // the month.
    q.indice = Comando(geral_, "qryValorIndice",
                       QStringLiteral("select A05_VALDIA from LCBA5 where A05_CODMOE=:Indice and A05_DATMOE>=:Ini and "
                                      "A05_DATMOE<:Fim order by A05_DATMOE desc"));
    q.verificaMes = Comando(empresa_, "qryVerificaCalculoNoMes",
                            QStringLiteral("select count(*) from SDOBEM where NUMBEM=:NUMBEM and DATASDO>=:Ini and DATASDO<:Fim"));
    q.removeLctApos = Comando(empresa_, "dltRemoveCalculoAposMes",
                              QStringLiteral("delete from LCTBEM where NUMBEM=:NUMBEM and DATALCT>=:Ini"));
    q.removeSdoApos = Comando(empresa_, "dltRemoveSaldoAposMes",
                              QStringLiteral("delete from SDOBEM where NUMBEM=:NUMBEM and DATASDO>=:Ini"));
    q.removeLctDoMes = Comando(empresa_, "dltLancamentosDoMes",
                               QStringLiteral("delete from LCTBEM where NUMBEM=:NUMBEM and DATALCT>=:Ini and DATALCT<:Fim"));
    q.insLct = Comando(empresa_, "insLctbem",
                       QStringLiteral("insert into LCTBEM (NUMBEM, GRUPO, DATALCT, OCORRENCIA, NUMOCO, VALORDP, VALORCB, VALORCD) "
                                      "values (:NUMBEM, :GRUPO, :DATALCT, :OCORRENCIA, :NUMOCO, :VALORDP, :VALORCB, :VALORCD)"));
    q.insSdo = Comando(empresa_, "insSdobem",
                       QStringLiteral("insert into SDOBEM (NUMBEM, GRUPO, DATASDO, VALBEM, VALDEP) values (:NUMBEM, :GRUPO, "
                                      ":DATASDO, :VALBEM, :VALDEP)"));
    q.baixa = Comando(empresa_, "updBens", QStringLiteral("update bens set sitbem='B',datasit=:DATASIT where numbem=:NUMBEM"));
}

// Defined here, where Consultas is a complete type, as the unique_ptr that owns it needs for the
// deletion.
TCalculoDoAtivo::~TCalculoDoAtivo() = default;

QString TCalculoDoAtivo::Resumo() const
{
    QString r = cancelado_ ? QStringLiteral("Cálculo cancelado") : QStringLiteral("Cálculo concluído");
    r += bensAtualizados_ == 0 ? QStringLiteral(" - Nenhum bem teve o saldo atualizado")
                               : QStringLiteral(" - %1 bens tiveram o saldo atualizado").arg(bensAtualizados_);
    if (mesFechado_)
        r += QStringLiteral(" - Mês fechado");
    return r;
}

void TCalculoDoAtivo::RegistrarErro(const QString &mensagem, const Bem *bem)
{
    erros_.push_back({mensagem, bem ? bem->Numero : 0, bem ? bem->Descricao : QString(), mes_});
}

void TCalculoDoAtivo::Executar(const QDate &ate, bool substituir)
{
    erros_.clear();
    bensAtualizados_ = 0;
    cancelado_ = mesFechado_ = false;
    substituir_ = substituir;
    // Read again at each run, since the closing month may have moved after the constructor read
    // it; the first month is derived from it and not chosen by the caller.
    parametros_ = LerParametrosDoAtivo(empresa_);
    primeiro_ = PrimeiroMesDoCalculo(parametros_, hoje_);
    ultimo_ = UltimoDiaDoMes(ate);
    // A month is calculated once it has ended, or what happens later in it would be missed.
    if (hoje_ <= primeiro_ || hoje_ <= ultimo_)
        throw EErro(QStringLiteral("Próximo cálculo só pode ser efetuado após fim do mês"));
    if (ultimo_ < primeiro_)
        throw EErro(QStringLiteral("O cálculo deve ir até %1 ou depois").arg(MesAno(primeiro_)));
    // Both ends count: April to June is a difference of 2 and therefore 3 months. A one-month run
    // takes a narrower selection below and skips the per-asset checks in CalcularMes.
    const int meses = DiferencaEmMeses(primeiro_, ultimo_) + 1;
    umMes_ = meses == 1;

    indices_.clear();
    reducoes_.clear();
    {
        auto r = Comando(empresa_, "qryRedtxdep", QStringLiteral("select DATINI, PERCRED from REDTXDEP order by DATINI"));
        r->open();
        for (; !r->eof(); r->next())
            reducoes_.emplace_back(Dia(r->field(0)), TValor::DeVariant(r->field(1).value()));
    }

    std::unique_ptr<db::Dataset> selecao;
    if (umMes_) {
        // Takes the assets whose start month has come, which is the month after DTABSE or else
        // that of DTAAQS, and whose end has not passed. For an asset outside situation 'A' the end
        // is the month of DATASIT, so one written off during the calculated month is still
        // included. Where the dates needed are null the comparison is null and the asset is left
        // out.
        QString sql = QStringLiteral(
            "select * from BENS b where datediff(month, case when b.DTABSE is not null then dateadd(month, 1, b.DTABSE) else "
            "b.DTAAQS end, :MesDoCalculo) >= 0 and datediff(month, case when b.SITBEM is not null and b.SITBEM <> 'A' then "
            "b.DATASIT else :Hoje end, :MesDoCalculo) <= 0");
        // Without replacement, assets that already have a balance in the month are left out here,
        // so CalcularMes need not look for one in a one-month run.
        if (!substituir_)
            sql += QStringLiteral(" and not exists (select 1 from SDOBEM s where s.NUMBEM = b.NUMBEM and s.DATASDO >= :Ini and "
                                  "s.DATASDO < :Fim)");
        sql += QStringLiteral(" order by b.NUMBEM");
        selecao = Comando(empresa_, "qryBens", sql);
        selecao->paramByName(QStringLiteral("MesDoCalculo")).setValue(Momento(primeiro_));
        selecao->paramByName(QStringLiteral("Hoje")).setValue(Momento(hoje_));
        if (!substituir_)
            Mes(*selecao, primeiro_);
    } else {
        selecao = Comando(empresa_, "qryBens", QStringLiteral("select * from BENS order by NUMBEM"));
    }
    selecao->open();
    // The assets are copied to memory first, so the selection is closed before the calculation
    // starts to write and the progress window gets its total.
    std::vector<Bem> bens;
    for (; !selecao->eof(); selecao->next()) {
        Bem b;
        b.Numero = selecao->fieldByName(QStringLiteral("NUMBEM")).asInteger();
        b.Descricao = selecao->fieldByName(QStringLiteral("DESRESBEM")).asString();
        b.Aquisicao = Dia(selecao->fieldByName(QStringLiteral("DTAAQS")));
        b.Base = Dia(selecao->fieldByName(QStringLiteral("DTABSE")));
        b.Situacao = Dia(selecao->fieldByName(QStringLiteral("DATASIT")));
        b.Sit = selecao->fieldByName(QStringLiteral("SITBEM")).asString().trimmed();
        b.ValorDeAquisicao = TValor::DeVariant(selecao->fieldByName(QStringLiteral("VALAQS")).value());
        b.TaxaDoBem = TValor::DeVariant(selecao->fieldByName(QStringLiteral("TAXADEP")).value());
        bens.push_back(std::move(b));
    }
    selecao->close();

    if (Progresso) {
        Progresso->Bens(int(bens.size()));
        Progresso->Meses(umMes_ ? 0 : meses);
    }
    for (Bem &bem : bens) {
        bemParado_ = false;
        if (Progresso)
            Progresso->Fase(QStringLiteral("Calculando para o bem número %1...").arg(bem.Numero));
        q_->taxas->paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
        Abrir(*q_->taxas);
        for (; !q_->taxas->eof(); q_->taxas->next())
            bem.Taxas.emplace_back(Dia(q_->taxas->field(0)), TValor::DeVariant(q_->taxas->field(1).value()));
        q_->taxas->close();
        bool calculado = false;
        bool falhou = false;
        // Steps from month end to month end by way of the first day, so 31 January is followed by
        // the last day of February and then by 31 March.
        for (QDate mes = primeiro_; mes <= ultimo_; mes = UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(mes), 1))) {
            if (Progresso && Progresso->Cancelado()) {
                // Leaves before FecharMes, so the closing month stays where it was. Months already
                // committed remain, and a later run without replacement skips them.
                cancelado_ = true;
                return;
            }
            // These members must be set before CalcularMes: the helpers read the dates from them,
            // and RegistrarErro stamps its entries with mes_.
            mes_ = mes;
            mesAnterior_ = UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(mes), -1));
            mesSeguinte_ = UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(mes), 1));
            try {
                // The call stands on the left of || on purpose: the other way round, later months
                // would be skipped as soon as one had been calculated.
                calculado = CalcularMes(bem, mes) || calculado;
            } catch (const std::exception &e) {
                RegistrarErro(QString::fromUtf8(e.what()), &bem);
                falhou = true;
            }
            if (Progresso)
                Progresso->MesFeito();
            if (falhou)
                break;
        }
        if (calculado && !falhou)
            ++bensAtualizados_;
        if (Progresso)
            Progresso->BemFeito();
    }
    // A single error keeps the closing month in place, so the next run starts at the same month
    // again. A run that found no assets has no errors and does close the month.
    if (erros_.empty())
        FecharMes();
}

bool TCalculoDoAtivo::CalcularMes(Bem &bem, const QDate &mes)
{
    Consultas &q = *q_;
    bool substituirMes = false;
    if (umMes_) {
        // The selection has already dropped the calculated assets when replacement is off. When it
        // is on, the removal runs even if there is nothing to delete.
        substituirMes = substituir_;
    } else {
        q.verificaMes->paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
        Mes(*q.verificaMes, mes);
        Abrir(*q.verificaMes);
        const bool feito = q.verificaMes->field(0).asInteger() > 0;
        q.verificaMes->close();
        // A calculated month that is not to be replaced is passed over, and the following month
        // then starts from its stored balance.
        if (feito) {
            if (!substituir_)
                return false;
            substituirMes = true;
        }
    }
    if (substituirMes) {
        try {
            // The removal reaches this month and the later ones, because their balances were built
            // on it. It commits in its own transaction, so a failure in the calculation below does
            // not bring the old rows back.
            db::TransactionGuard t(empresa_);
            RemoverCalculoAPartirDe(bem, mes);
            t.commit();
        } catch (const std::exception &e) {
            RegistrarErro(QString::fromUtf8(e.what()), &bem);
            return false;
        }
    }
    if (!umMes_ && !VerificarPeriodoDoBem(bem, mes))
        return false;
    // Set when a total write-off was processed earlier in this run. The Bem in memory still holds
    // the situation read at the start, so the period check above would not notice it.
    if (bemParado_)
        return false;

    db::TransactionGuard t(empresa_);
    try {
        // Lines of this month left by an earlier run that wrote no balance (a total write-off
        // writes none) go first, so a second run does not write them twice.
        q.removeLctDoMes->paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
        Mes(*q.removeLctDoMes, mes);
        q.removeLctDoMes->execSQL();

        // Groups without a stored row must count as zero, and the arrays still hold the previous
        // asset or month.
        for (int g = 0; g < QuantidadeDeGrupos; ++g)
            vb_[g] = vd_[g] = TValor();
        dataDoSaldo_ = QDate();
        // The order decides the source: the calculated balance of the previous month first, then
        // the acquisition. LerSaldoDaAquisicao returns false only when Base is valid, which is
        // what LerSaldoInformado needs.
        if (!LerSaldoCalculado(bem) && !LerSaldoDaAquisicao(bem))
            LerSaldoInformado(bem);
        // The value is not used; the call makes the month fail when the previous month has no
        // index. The following month's index is required as well, since the correction runs from
        // this month's index to that one.
        ObterValorIndice(mesAnterior_);
        indiceDoMes_ = ObterValorIndice(mes);
        indiceSeguinte_ = ObterValorIndice(mesSeguinte_);
        taxa_ = ObterTaxaDoMes(bem);
        depreciacaoDoMesFeita_ = false;
        // A total write-off returns true, and then the month gets neither the closing depreciation
        // nor a balance row. Otherwise the depreciation comes after the occurrences and works on
        // the balances they left.
        if (!ProcessarOcorrencias(bem)) {
            CalcularDepreciacao(bem, mes, false);
            for (int g = 0; g < QuantidadeDeGrupos; ++g)
                if (vb_[g].Positivo() || vd_[g].Positivo())
                    GravarSaldo(bem, mes, g, vb_[g], vd_[g]);
        }
        t.commit();
        return true;
    } catch (const std::exception &e) {
        t.rollback();
        RegistrarErro(QString::fromUtf8(e.what()), &bem);
        return false;
    }
}

void TCalculoDoAtivo::RemoverCalculoAPartirDe(const Bem &bem, const QDate &mes)
{
    for (db::Dataset *d : {q_->removeLctApos.get(), q_->removeSdoApos.get()}) {
        d->paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
        d->paramByName(QStringLiteral("Ini")).setValue(Momento(PrimeiroDiaDoMes(mes)));
        d->execSQL();
    }
}

// Repeats for several months what the selection's SQL does for one, with month ends. A Base in
// March admits April onward, while an Aquisicao in March admits March itself. An asset with
// neither date is refused, and outside situation 'A' it needs a Situacao and counts up to the end
// of that month.
bool TCalculoDoAtivo::VerificarPeriodoDoBem(const Bem &bem, const QDate &mes) const
{
    if (bem.Base.isValid()) {
        if (!(mes > UltimoDiaDoMes(bem.Base)))
            return false;
    } else if (bem.Aquisicao.isValid()) {
        if (mes < UltimoDiaDoMes(bem.Aquisicao))
            return false;
    } else {
        return false;
    }
    if (bem.Sit != u"A" && (!bem.Situacao.isValid() || mes > UltimoDiaDoMes(bem.Situacao)))
        return false;
    return true;
}

bool TCalculoDoAtivo::LerSaldoCalculado(const Bem &bem)
{
    db::Dataset &d = *q_->saldoAnterior;
    d.paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
    // Balances are dated on the last day of their month, so the range covers that single day.
    d.paramByName(QStringLiteral("Ini")).setValue(Momento(mesAnterior_));
    d.paramByName(QStringLiteral("Fim")).setValue(Momento(mesAnterior_.addDays(1)));
    Abrir(d);
    if (d.isEmpty()) {
        d.close();
        return false;
    }
    for (; !d.eof(); d.next()) {
        const int g = Grupo(d.field(0), "Grupo inválido na tabela de saldo calculado");
        vb_[g] = TValor::DeVariant(d.field(1).value());
        vd_[g] = TValor::DeVariant(d.field(2).value());
    }
    d.close();
    dataDoSaldo_ = mesAnterior_;
    return true;
}

// Supplies the first balance of an asset without Base. In the month of acquisition the value goes
// to group 0 and, if the parameter asks for it, a 'Q' line is posted, with a null NUMOCO when no
// such occurrence exists. An acquisition in an earlier month is an error, because the previous
// month should then have left a balance.
bool TCalculoDoAtivo::LerSaldoDaAquisicao(const Bem &bem)
{
    if (bem.Base.isValid())
        return false;
    if (!bem.Aquisicao.isValid())
        throw EErro(QStringLiteral("Data de aquisição não foi informada"));
    if (!bem.ValorDeAquisicao.Positivo())
        throw EErro(QStringLiteral("Valor de aquisição inválido"));
    if (CompararMeses(bem.Aquisicao, mes_) == 0) {
        vb_[0] = bem.ValorDeAquisicao;
        dataDoSaldo_ = bem.Aquisicao;
        db::Dataset &a = *q_->aquisicao;
        a.paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
        Mes(a, mes_);
        Abrir(a);
        const QVariant numoco = a.isEmpty() ? QVariant() : a.field(0).value();
        a.close();
        if (parametros_.ContabilizarAquisicao)
            GravarLancamento(bem, bem.Aquisicao, 0, u'Q', bem.ValorDeAquisicao, TValor(), TValor(), numoco);
    }
    if (bem.Aquisicao <= mesAnterior_)
        throw EErro(QStringLiteral("Data de aquisição é anterior ao mês do cálculo e não há saldo calculado"));
    return true;
}

void TCalculoDoAtivo::LerSaldoInformado(const Bem &bem)
{
    // The opening balances fit only a calculation that starts in the month right after Base. An
    // older Base with no calculated balance means that months are missing in between; a newer one
    // leaves the balances at zero.
    const QDate base = UltimoDiaDoMes(bem.Base);
    if (base < mesAnterior_)
        throw EErro(QStringLiteral("Data base é anterior ao último dia do mês anterior ao mês do cálculo e não há saldo calculado"));
    if (base > mesAnterior_)
        return;
    db::Dataset &d = *q_->saldoInformado;
    d.paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
    Abrir(d);
    if (d.isEmpty())
        throw EErro(QStringLiteral("Saldo inicial informado não foi encontrado"));
    dataDoSaldo_ = base;
    for (; !d.eof(); d.next()) {
        const int g = Grupo(d.field(0), "Grupo inválido na tabela de saldo informado");
        vb_[g] = TValor::DeVariant(d.field(1).value());
        vd_[g] = TValor::DeVariant(d.field(2).value());
        // The opening balance is also stored in SDOBEM at its own date, so a rerun of the month
        // finds it through LerSaldoCalculado and does not come here.
        if (vb_[g].Positivo() || vd_[g].Positivo())
            GravarSaldo(bem, base, g, vb_[g], vd_[g]);
    }
    d.close();
}

// Values are kept by the first day of the month for the length of a run, since the assets ask for
// the same months. A missing value throws and is not kept, so the next asset queries again.
TValor TCalculoDoAtivo::ObterValorIndice(const QDate &data)
{
    const QDate mes = PrimeiroDiaDoMes(data);
    if (const auto i = indices_.find(mes); i != indices_.end())
        return i->second;
    db::Dataset &d = *q_->indice;
    d.paramByName(QStringLiteral("Indice")).setValue(parametros_.Indice);
    Mes(d, mes);
    Abrir(d);
    const TValor valor = d.isEmpty() ? TValor() : TValor::DeVariant(d.field(0).value());
    d.close();
    // An index of zero would divide by zero: it is as good as missing.
    if (!valor.Positivo())
        throw EErro(QStringLiteral("Valor da moeda %1 não encontrado para o mês %2 de %3").arg(parametros_.Indice, NomeDoMes(mes)).arg(mes.year()));
    indices_.emplace(mes, valor);
    return valor;
}

TValor TCalculoDoAtivo::ObterTaxaDoMes(const Bem &bem)
{
    // The asset's own rate holds until a dated one starts; the list is in ascending order, so the
    // last match is the newest. mes_ is the month's last day, so a rate that starts in mid-month
    // counts for the whole month.
    TValor taxa = bem.TaxaDoBem;
    for (const auto &[data, t] : bem.Taxas)
        if (data <= mes_)
            taxa = t;
    const std::pair<QDate, TValor> *reducao = nullptr;
    for (const auto &r : reducoes_)
        if (r.first <= mes_)
            reducao = &r;
    if (reducao) {
        // A reduction of 25 gives a factor of 75, so a yearly rate of 10 becomes 7.5. A factor
        // outside 0 to 100 is ignored and the rate stays as it was.
        const TValor fator = kCem - reducao->second;  // in percent
        if (fator >= TValor() && fator <= kCem)
            taxa = TValor::MultiplicarDividir(taxa, fator, kCem);
    }
    return taxa;
}

bool TCalculoDoAtivo::ProcessarOcorrencias(const Bem &bem)
{
    db::Dataset &d = *q_->ocorrencias;
    d.paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
    Mes(d, mes_);
    Abrir(d);
    for (; !d.eof(); d.next()) {
        // Depreciation comes before the occurrence, so the first one of the month charges it on
        // the balances as they stood until then. For the following ones nothing is left to charge,
        // because depreciacaoDoMesFeita_ is set.
        CalcularDepreciacao(bem, Dia(d.fieldByName(QStringLiteral("DATAOCOR"))), true);
        AplicarOcorrencia(bem, d);
        if (bemParado_) {
            d.close();
            return true;
        }
    }
    d.close();
    return false;
}

void TCalculoDoAtivo::CalcularDepreciacao(const Bem &bem, const QDate &data, bool ocorrencia)
{
    const TValor i = indiceDoMes_;
    // Before an occurrence both indices are the same and there is no correction; that is left to
    // the closing call, which goes to the next month's index. With indices 2 and 2.1, a value of
    // 12000 is corrected by 600.
    const TValor s = ocorrencia ? indiceDoMes_ : indiceSeguinte_;
    const bool mesDaAquisicao = bem.Aquisicao.isValid() && CompararMeses(bem.Aquisicao, mes_) == 0;
    for (int g = 0; g < QuantidadeDeGrupos; ++g) {
        TValor &vb = vb_[g];
        TValor &vd = vd_[g];
        if (!vb.Positivo())
            continue;
        TValor d;
        bool depreciado = false;
        // The month of acquisition has no depreciation, and a month is charged once, however many
        // occurrences it has. A value of 12000 at a rate of 10 gives 12000 * 10 / 1200 = 100.
        if (!mesDaAquisicao && !depreciacaoDoMesFeita_) {
            // annual rate in percent, one twelfth a month
            d = TValor::MultiplicarDividir(vb, taxa_, TValor::DeInteiro(1200));
            // Depreciation stops at the value still left: with 12000 and 11950 already
            // depreciated, 50 is charged and not 100. If the accumulated amount already exceeds
            // the value, the charge is zero.
            if (d > vb - vd) {
                d = vb - vd;
                if (!d.Positivo())
                    d = TValor();
                depreciado = true;
            }
        }
        TValor cb = TValor::MultiplicarDividir(vb, s, i) - vb;
        TValor cd = TValor::MultiplicarDividir(d + vd, s, i) - (d + vd);
        // A group with nothing positive to post gets no line and keeps its balances unchanged.
        if (!d.Positivo() && !cb.Positivo() && !cd.Positivo())
            continue;
        // What is posted are the differences of the rounded balances, so the lines add up to
        // the rounded balance.
        TValor antes = vd;
        vd += d;
        d = vd.Arredondado() - antes.Arredondado();
        antes = vb;
        vb += cb;
        cb = vb.Arredondado() - antes.Arredondado();
        // A fully depreciated group must end with both balances equal, so the correction is the
        // gap between them and not a product of its own. If 12000 is corrected to 12600 and the
        // depreciation stands at 12000, the correction is 600.
        if (depreciado) {
            cd = vb.Arredondado() - vd.Arredondado();
            vd = vb;
        } else {
            antes = vd;
            vd += cd;
            cd = vd.Arredondado() - antes.Arredondado();
        }
        GravarLancamento(bem, data, g, u'1', d, cb, cd, QVariant());
    }
    depreciacaoDoMesFeita_ = true;
}

void TCalculoDoAtivo::AplicarOcorrencia(const Bem &bem, const db::Dataset &o)
{
    const QString codigo = o.fieldByName(QStringLiteral("OCORRENCIA")).asString().trimmed();
    const QDate data = Dia(o.fieldByName(QStringLiteral("DATAOCOR")));
    const QVariant numoco = o.fieldByName(QStringLiteral("NUMOCO")).value();
    const TValor v = TValor::DeVariant(o.fieldByName(QStringLiteral("VALOR")).value());
    TValor primeiro[QuantidadeDeGrupos], segundo[QuantidadeDeGrupos], terceiro[QuantidadeDeGrupos];
    // Writes one line per group with a positive first amount; a group without one is skipped even
    // if its other amounts are filled. It runs after the branches, so an unknown code has already
    // thrown.
    auto gravar = [&] {
        for (int g = 0; g < QuantidadeDeGrupos; ++g)
            if (primeiro[g].Positivo())
                GravarLancamento(bem, data, g, codigo[0], primeiro[g], segundo[g], terceiro[g], numoco);
    };
    const QChar c = codigo.isEmpty() ? QChar() : codigo[0];
    if (c == u'0') {
        vb_[0] += v;
        primeiro[0] = v;
    } else if (c == u'2') {
        // The value is the new total, not an addition. With a rounded net balance of 8000 over the
        // groups, a value of 10000 puts 2000 in group 1; a value at or below the net changes and
        // posts nothing.
        TValor liquido;
        for (int g = 0; g < QuantidadeDeGrupos; ++g)
            liquido += vb_[g].Arredondado() - vd_[g].Arredondado();
        const TValor r = v - liquido;
        if (r.Positivo()) {
            vb_[1] += r;
            primeiro[1] = r;
        }
    } else if (c == u'8' || c == u'9') {
        const TValor perc = TValor::DeVariant(o.fieldByName(QStringLiteral("PERC")).value());
        const TValor percDep = TValor::DeVariant(o.fieldByName(QStringLiteral("PERCDEP")).value());
        for (int g = 0; g < QuantidadeDeGrupos; ++g) {
            TValor w, e;
            // A total write-off takes the whole rounded balances. vb_ and vd_ are left as they
            // are, because bemParado_ keeps them from being stored.
            if (c == u'9') {
                w = vb_[g].Arredondado();
                e = vd_[g].Arredondado();
            } else {
                // A partial write-off takes PERC of the value: 50 percent of 1000 gives 500.
                // PERCDEP, when given, is applied to that amount: 60 gives 300. If only 100 is
                // accumulated, 300 is too much and PERC of the 100 is used, which gives 50, so vd_
                // does not fall below zero by that route.
                w = TValor::MultiplicarDividirAoCentavo(perc, vb_[g], kCem);
                vb_[g] -= w;
                if (percDep.Positivo() && vd_[g].Positivo())
                    e = TValor::MultiplicarDividirAoCentavo(percDep, w, kCem);
                else
                    e = TValor::MultiplicarDividirAoCentavo(perc, vd_[g], kCem);
                if (e > vd_[g])
                    e = TValor::MultiplicarDividirAoCentavo(perc, vd_[g], kCem);
                vd_[g] -= e;
            }
            primeiro[g] = w;
            segundo[g] = e;
        }
        // The net write-off of the groups above 0 is gathered on the line of group 0: 200 less 50
        // of depreciation in group 1 adds 150 there.
        for (int g = 1; g < QuantidadeDeGrupos; ++g)
            terceiro[0] += primeiro[g] - segundo[g];
    } else if (c == u'A') {
        const TValor x = v.Arredondado();
        vb_[0] -= x;
        primeiro[0] = x;
    } else {
        throw EErro(QStringLiteral("Ocorrência com código inválido: ") + codigo);
    }
    gravar();
    // The asset becomes 'B' on the day of the occurrence, in the same transaction as its lines.
    // ExcluirCalculoDoAtivo looks for this match of dates when it makes assets active again, so
    // DATASIT must stay equal to DATAOCOR.
    if (c == u'9') {
        db::Dataset &b = *q_->baixa;
        b.paramByName(QStringLiteral("DATASIT")).setValue(Momento(data));
        b.paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
        b.execSQL();
        bemParado_ = true;
    }
}

// The three amounts depend on the code. In a '1' line they are the depreciation, the correction of
// the value and the correction of the accumulated depreciation; in an occurrence line they are the
// first, second and third amounts from AplicarOcorrencia. NUMOCO is null where no occurrence
// stands behind the line.
void TCalculoDoAtivo::GravarLancamento(const Bem &bem, const QDate &data, int grupo, QChar codigo, TValor dp, TValor cb,
                                       TValor cd, const QVariant &numoco)
{
    db::Dataset &d = *q_->insLct;
    d.paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
    d.paramByName(QStringLiteral("GRUPO")).setValue(QString::number(grupo));
    d.paramByName(QStringLiteral("DATALCT")).setValue(Momento(data));
    d.paramByName(QStringLiteral("OCORRENCIA")).setValue(QString(codigo));
    d.paramByName(QStringLiteral("NUMOCO")).setValue(numoco);
    d.paramByName(QStringLiteral("VALORDP")).setValue(dp.ParaDouble());
    d.paramByName(QStringLiteral("VALORCB")).setValue(cb.ParaDouble());
    d.paramByName(QStringLiteral("VALORCD")).setValue(cd.ParaDouble());
    d.execSQL();
}

// Takes the balances as they are, without rounding them here, and the date must be a month end for
// LerSaldoCalculado to find the row in the next month.
void TCalculoDoAtivo::GravarSaldo(const Bem &bem, const QDate &data, int grupo, TValor vb, TValor vd)
{
    db::Dataset &d = *q_->insSdo;
    d.paramByName(QStringLiteral("NUMBEM")).setValue(bem.Numero);
    d.paramByName(QStringLiteral("GRUPO")).setValue(QString::number(grupo));
    d.paramByName(QStringLiteral("DATASDO")).setValue(Momento(data));
    d.paramByName(QStringLiteral("VALBEM")).setValue(vb.ParaDouble());
    d.paramByName(QStringLiteral("VALDEP")).setValue(vd.ParaDouble());
    d.execSQL();
}

namespace {

// The mark moves only from where this desk read it: a desk that moved it meanwhile wins.
void MoverDataSaldo(db::Connection &empresa, const QDate &lida, const QDate &nova, const QString &operador, const QString &tipo)
{
    // The old mark is part of the condition, by day, and a missing one needs the "is null" form
    // because a comparison with null matches no row. If no row is updated the exception keeps the
    // caller from committing, so the mark and the log entry go in together or not at all.
    auto u = Comando(empresa, "updPEmpresa",
                     lida.isValid() ? QStringLiteral("update PEMPRESA set DataSaldoAtivo=:DATA where datediff(day, DataSaldoAtivo, :ANTERIOR)=0")
                                    : QStringLiteral("update PEMPRESA set DataSaldoAtivo=:DATA where DataSaldoAtivo is null"));
    u->paramByName(QStringLiteral("DATA")).setValue(Momento(nova));
    if (lida.isValid())
        u->paramByName(QStringLiteral("ANTERIOR")).setValue(Momento(lida));
    u->execSQL();
    if (u->rowsAffected() != 1)
        throw EErro(QStringLiteral("O mês de fechamento do ativo foi alterado em outra estação; refaça a operação"));
    auto log = Comando(empresa, "insRegMov",
                       QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = 'PEMPRESA', "
                                      "@Complemento = :Complemento"));
    log->paramByName(QStringLiteral("Operador")).setValue(operador);
    log->paramByName(QStringLiteral("Tipo")).setValue(tipo);
    log->paramByName(QStringLiteral("Complemento"))
        .setValue(QStringLiteral("DataSaldoAtivo=%1\nAnterior=%2")
                      .arg(nova.toString(QStringLiteral("dd/MM/yyyy")), lida.isValid() ? lida.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    log->execSQL();
}

}

void TCalculoDoAtivo::FecharMes()
{
    // Runs apart from the asset months, which are already committed and stay so if the mark cannot
    // be moved. mesFechado_ is set after the commit, so Resumo reports a closed month only when it
    // is one.
    db::TransactionGuard t(empresa_);
    MoverDataSaldo(empresa_, parametros_.DataSaldo, ultimo_, operador_, QStringLiteral("Cálculo do ativo"));
    t.commit();
    parametros_ = LerParametrosDoAtivo(empresa_);
    mesFechado_ = true;
}

void ExcluirCalculoDoAtivo(db::Connection &empresa, const QDate &aPartirDe, const QString &operador)
{
    const TParametrosDoAtivo p = LerParametrosDoAtivo(empresa);
    if (!p.DataSaldo.isValid())
        throw EErro(QStringLiteral("Não há cálculo a excluir, ir em Opções na guia Ativo para definir o Mês de fechamento"));
    const QDate inicio = PrimeiroDiaDoMes(aPartirDe);
    // The sign of CompararMeses follows its second argument: the first test refuses a start after
    // the closing month, the second one more than six months before it. With September closed,
    // March to September is accepted.
    if (CompararMeses(p.DataSaldo, inicio) > 0 || CompararMeses(SomarMeses(p.DataSaldo, -6), inicio) < 0)
        throw EErro(QStringLiteral("O cálculo só pode ser excluído a partir de um mês entre %1 e %2")
                        .arg(MesAno(SomarMeses(p.DataSaldo, -6)), MesAno(p.DataSaldo)));
    // The journal holds what was posted of these months: undoing their calculation would
    // leave entries no balance stands for.
    if (p.MesContabilizado.isValid() && CompararMeses(p.MesContabilizado, inicio) <= 0)
        throw EErro(QStringLiteral("O mês de %1 já foi contabilizado; o cálculo só pode ser excluído a partir do mês seguinte ao "
                                   "último mês contabilizado")
                        .arg(MesAno(p.MesContabilizado)));
    // Reactivation, deletions and the new mark share one transaction, so the mark cannot point at
    // months whose balances are gone.
    db::TransactionGuard t(empresa);
    // assets the undone months wrote off are active again
    auto ativar = Comando(empresa, "updBensAtivos",
                          QStringLiteral("update BENS set SITBEM='A', DATASIT=null where SITBEM='B' and DATASIT>=:Ini and exists "
                                         "(select 1 from OCORBEM o where o.NUMBEM=BENS.NUMBEM and o.OCORRENCIA='9' and "
                                         "datediff(day, o.DATAOCOR, BENS.DATASIT)=0)"));
    ativar->paramByName(QStringLiteral("Ini")).setValue(Momento(inicio));
    ativar->execSQL();
    // These deletions cover the whole company, not one asset. Opening balances stored within the
    // range go too; LerSaldoInformado writes them again from BSEBEM.
    for (const char *sql : {"delete from LCTBEM where DATALCT>=:Ini", "delete from SDOBEM where DATASDO>=:Ini"}) {
        auto d = Comando(empresa, "dltCalculo", QString::fromLatin1(sql));
        d->paramByName(QStringLiteral("Ini")).setValue(Momento(inicio));
        d->execSQL();
    }
    // The mark goes to the end of the month before the first one undone: undoing from April leaves
    // March closed, and the next calculation starts at April.
    MoverDataSaldo(empresa, p.DataSaldo, UltimoDiaDoMes(SomarMeses(inicio, -1)), operador, QStringLiteral("Exclusão do cálculo do ativo"));
    t.commit();
}

}
