/*
 * Writes records 1900 to 1926 from two sources: the rows stored for the branch and period, found
 * through one header id, and the fiscal observations of the period's documents, read once into
 * memory. EscreverSubApuracao goes over those observations three times, for the presumed credit,
 * for the document totals and for the item lines, each pass with its own rule for repeated rows.
 * The totals must be ready before 1920, so the sums come first and the detail records follow under
 * their parents. VerificarSubApuracao looks for the same header, without which nothing is written.
 * The work table #EFD must be filled beforehand.
 */
#include "fiscal/efd/blocos/SubApuracao.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"
#include "fiscal/efd/TabelasEFD.h"

#include <QDateTime>
#include <QSet>

#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace fiscal::efd {

namespace sub_apuracao {

using namespace servicos;

// The parameters of the header query, shared by the check and the writing so that both look for
// the same row. The dates are bound as midnight.
std::vector<std::pair<QString, QVariant>> Periodo(const TGeracaoEFD &g)
{
    const TOpcoesEFD &o = g.Opcoes();
    return {{QStringLiteral("Filial"), o.Filial.trimmed()},
            {QStringLiteral("DataIni"), QDateTime(o.DataIni, QTime(0, 0))},
            {QStringLiteral("DataFim"), QDateTime(o.DataFim, QTime(0, 0))}};
}

// Both dates are compared by equality, so only a header of exactly this period matches; one that
// covers a longer span does not.
const char *const kCabecalho =
    "select id, SaldoCredorAnterior from [ApuraçãoICMSEFDSA] where Filial = :Filial and DataInicial = :DataIni and DataFinal = :DataFim";

// The observations of the period's valid documents, once per work row of their document (a
// document of two CFOPs gives two rows), with the product's effective rates and the NF-e's key.
const char *const kObservacoes =
    "select 'DOCPAG' as Tabela, o.NUMINT as Numint, o.ItemNumref, o.CodAjuste, o.ValorICMS, o.[AlíquotaICMS] as Aliquota, o.BaseICMS, "
    "w.CODFIS, w.Numcad, w.ModFiscal, w.SERDOC, w.NUMDOC, w.DataEmi, r.NUMREF as Produto, r.UNIDADE, "
    "r.[AlíquotaEfetivaICMSOpInterna] as EfetivaInterna, r.[AlíquotaEfetivaICMSOpInterestadual] as EfetivaInterestadual, l.Chave "
    "from [ObservaçãoFiscalPAG] o inner join #EFD w on w.Numint = o.NUMINT and w.Tabela = 'DOCPAG' and w.[Situação] = 'Ativo' "
    "inner join DOCPAG d on d.NUMINT = o.NUMINT left join REF r on r.NUMREF = o.ItemNumref "
    "left join LoteEnvioNFE l on l.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) "
    "union all "
    "select 'DOCREC' as Tabela, o.NUMINT as Numint, o.ItemNumref, o.CodAjuste, o.ValorICMS, o.[AlíquotaICMS] as Aliquota, o.BaseICMS, "
    "w.CODFIS, w.Numcad, w.ModFiscal, w.SERDOC, w.NUMDOC, w.DataEmi, r.NUMREF as Produto, r.UNIDADE, "
    "r.[AlíquotaEfetivaICMSOpInterna] as EfetivaInterna, r.[AlíquotaEfetivaICMSOpInterestadual] as EfetivaInterestadual, l.Chave "
    "from [ObservaçãoFiscalREC] o inner join #EFD w on w.Numint = o.NUMINT and w.Tabela = 'DOCREC' and w.[Situação] = 'Ativo' "
    "inner join DOCREC d on d.NUMINT = o.NUMINT left join REF r on r.NUMREF = o.ItemNumref "
    "left join LoteEnvioNFE l on l.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) "
    "order by 1, 2, 3, 8";

// One row of kObservacoes in memory. The CFOP comes from the work row, so an observation whose
// document has two CFOPs appears here twice.
struct TObservacao {
    QString tabela, codigo, cfop, participante, modelo, serie, numero, item, unidade, chave;
    qint64 numint = 0;
    double valorICMS = 0, aliquota = 0, base = 0, efetivaInterna = 0, efetivaInterestadual = 0;
    // False when the observation's item finds no product in REF. Such an observation takes no part
    // in the presumed credit, since there is no effective rate to compare with.
    bool temProduto = false;
    QDate emissao;
    // the code's 3rd and 4th characters
    QString Posicoes() const { return codigo.mid(2, 2); }
    // the presumed credit of the item: its rate over the product's effective one, on the base
    double Credito() const
    {
        // An entry CFOP starting with 1 or an exit CFOP starting with 5 is an operation within the
        // state and uses the internal rate; another first digit uses the interstate one.
        const QChar entrada = tabela == u"DOCPAG" ? u'1' : u'5';
        const double efetiva = cfop.startsWith(entrada) ? efetivaInterna : efetivaInterestadual;
        // Rounded to cents row by row, before any summing: a rate of 18 against an effective 7 on
        // a base of 123.45 gives 13.5795, kept as 13.58. The result is negative when the effective
        // rate is the higher one.
        return std::round((aliquota - efetiva) * base / 100 * 100) / 100;
    }
    bool CfopForaDoTotal() const
    {
        // Both lists hold the same two endings, 949 and 910, under the in-state and the interstate
        // first digit. A CFOP of foreign trade, starting with 3 or 7, is not matched.
        return tabela == u"DOCPAG" ? Em(cfop, {"1949", "2949", "1910", "2910"}) : Em(cfop, {"5949", "6949", "5910", "6910"});
    }
};

// The query sorts by table, document, item and CFOP, which also fixes the order of the calculated
// item lines written from this list.
std::vector<TObservacao> LerObservacoes(TGeracaoEFD &g)
{
    std::vector<TObservacao> l;
    auto d = g.Consulta(QString::fromUtf8(kObservacoes));
    for (; !d->eof(); d->next()) {
        TObservacao o;
        o.tabela = T(*d, "Tabela");
        o.numint = d->fieldByName(QStringLiteral("Numint")).asLargeInt();
        o.item = T(*d, "ItemNumref");
        o.codigo = T(*d, "CodAjuste");
        o.valorICMS = N(*d, "ValorICMS");
        o.aliquota = N(*d, "Aliquota");
        o.base = N(*d, "BaseICMS");
        o.cfop = T(*d, "CODFIS");
        o.participante = T(*d, "Numcad");
        o.modelo = T(*d, "ModFiscal");
        o.serie = T(*d, "SERDOC");
        o.numero = T(*d, "NUMDOC");
        o.emissao = D(*d, "DataEmi");
        o.temProduto = !Nulo(*d, "Produto");
        o.unidade = T(*d, "UNIDADE");
        o.efetivaInterna = N(*d, "EfetivaInterna");
        o.efetivaInterestadual = N(*d, "EfetivaInterestadual");
        o.chave = T(*d, "Chave");
        l.push_back(o);
    }
    return l;
}

// The series as three characters: left-padded with "0", "000" when none or longer.
QString SerieDoDocumento(const QString &serie)
{
    // A series "1" becomes "001" and "ABCD" becomes "000". This serves the calculated item lines;
    // the stored documents do not pass through it.
    const QString s = serie.trimmed();
    return s.isEmpty() || s.size() > 3 ? QStringLiteral("000") : s.rightJustified(3, u'0');
}

}

TSaldoDaSubApuracao SaldoDaSubApuracao(double debitos, double creditos, double saldoCredorAnterior, double deducoes)
{
    TSaldoDaSubApuracao s;
    // Debits of 100 against credits of 80 and a previous balance of 50 give -30: the balance and
    // the amount to pay become 0 and 30 is carried forward. Debits of 500 against 200 and 100
    // leave 200; deductions of 250 bring the payment to 0, and their excess of 50 is not carried.
    s.saldo = debitos - (creditos + saldoCredorAnterior);
    if (s.saldo < 0) {
        s.credorTransportar = -s.saldo;
        s.saldo = 0;
    }
    s.recolher = std::max(0.0, s.saldo - deducoes);
    return s;
}

QString NumeroGeral(double valor)
{
    // Binary sums leave residues: 0.3 - (0.1 + 0.2) gives about -5.6e-17, which would print in
    // exponent form, so an amount this small is written as 0. An amount of 1234.50 comes out as
    // 1234,5.
    if (std::abs(valor) < 1e-12)
        return QStringLiteral("0");
    QString t = QString::number(valor, 'g', 10);
    t.replace(u'.', u',');
    return t;
}

QString VerificarSubApuracao(TGeracaoEFD &g)
{
    // A run that does not ask for the sub-apuração is not refused for lacking one.
    if (!g.Opcoes().SubApuracao)
        return {};
    const auto p = sub_apuracao::Periodo(g);
    return g.Consulta(QString::fromUtf8(sub_apuracao::kCabecalho), p)->isEmpty() ? RecusasDaGeracao()[4] : QString();
}

void EscreverSubApuracao(TGeracaoEFD &g)
{
    using namespace servicos;
    using namespace sub_apuracao;
    if (!g.Opcoes().SubApuracao)
        return;
    TEscritorSped &w = g.Linhas();
    const QDate inicio = g.Opcoes().DataIni;
    const auto p = sub_apuracao::Periodo(g);
    auto cabecalho = g.Consulta(QString::fromUtf8(kCabecalho), p);
    // Without a header there is no id to read the rest by, so no record of the group is written,
    // not even 1900.
    if (cabecalho->isEmpty())
        return;
    const qint64 id = cabecalho->fieldByName(QStringLiteral("id")).asLargeInt();
    const double saldoAnterior = N(*cabecalho, "SaldoCredorAnterior");
    const std::vector<TObservacao> observacoes = LerObservacoes(g);

    // the presumed credit: one value per row of an observation and its document, the CFOPs of
    // returns and samples left out of the total (their lines are still listed)
    std::optional<double> calculado;
    // calculado stays empty until a row counts, which keeps apart no credit at all and credits
    // that add up to 0. A document with two CFOPs adds the credit of both its rows here, unlike in
    // the pass below.
    for (const TObservacao &o : observacoes)
        if (o.Posicoes() == u"23" && o.temProduto && !o.CfopForaDoTotal())
            calculado = calculado.value_or(0) + o.Credito();

    // each observation counted once however many rows its document has
    double debitos = 0, creditos = 0, deducoes = 0, debEspeciais = 0;
    QSet<QString> contadas;
    for (const TObservacao &o : observacoes) {
        // Rows that agree on these five values are one observation. The CFOP is not among them: a
        // document with CFOPs 5102 and 5405 gives two rows of 30.00 with the same key, and 30.00
        // is added once. The separator is a control character, so neighbouring values cannot run
        // together into a false match.
        const QString chave = QStringList{o.tabela, QString::number(o.numint), o.item, o.codigo, QString::number(o.valorICMS, 'f', 2)}.join(u'\x1f');
        if (contadas.contains(chave))
            continue;
        contadas.insert(chave);
        // A code such as XX530001 gives "53" and goes to the credits. 23 goes to the debits, 63 to
        // 68 to the deductions, 73 to 78 to the special debits, and other codes count nowhere. The
        // size tests protect the indexing, since a short code gives fewer than two characters.
        const QString c = o.Posicoes();
        if (c == u"23")
            debitos += o.valorICMS;
        else if (c == u"53")
            creditos += o.valorICMS;
        else if (c.size() == 2 && c[0] == u'6' && c[1] >= u'3' && c[1] <= u'8')
            deducoes += o.valorICMS;
        else if (c.size() == 2 && c[0] == u'7' && c[1] >= u'3' && c[1] <= u'8')
            debEspeciais += o.valorICMS;
    }
    // the stored adjustments by the code's 3rd and 4th characters; a code and value twice count once
    std::map<QString, double> ajustes;
    {
        auto a = g.Consulta(QString::fromUtf8("select distinct CodAjuste, ValorAjuste from [ApuraçãoICMSEFDSAIT] where [idApuração] = :id"),
                            {{QStringLiteral("id"), id}});
        for (; !a->eof(); a->next())
            ajustes[T(*a, "CodAjuste").mid(2, 2)] += N(*a, "ValorAjuste");
    }
    // A pair of characters that is not stored reads as 0, because the map creates it on access.
    // The presumed credit joins the credit adjustments here, so the 1921 written for it further
    // down is already inside the total of 1920.
    const double ajusteDeb = ajustes[QStringLiteral("00")], estornosCred = ajustes[QStringLiteral("01")],
                 ajusteCred = ajustes[QStringLiteral("02")] + calculado.value_or(0), estornosDeb = ajustes[QStringLiteral("03")];
    // The stored amounts are added to what the documents gave. Only the deductions enter the
    // balance; debEspeciais is just reported in the last field of 1920.
    deducoes += ajustes[QStringLiteral("04")];
    debEspeciais += ajustes[QStringLiteral("05")];
    const TSaldoDaSubApuracao saldo =
        SaldoDaSubApuracao(debitos + ajusteDeb + estornosCred, creditos + ajusteCred + estornosDeb, saldoAnterior, deducoes);

    w.Registro(QStringLiteral("1900"), {QStringLiteral("3"), QString::fromUtf8("Apuração do ICMS; Estorno de débitos para ajuste de apuração ICMS")});
    w.Registro(QStringLiteral("1910"), {sped::Data(g.Opcoes().DataIni), sped::Data(g.Opcoes().DataFim)});
    // The three results of the balance go through NumeroGeral and the other amounts through
    // sped::Numero.
    w.Registro(QStringLiteral("1920"), {sped::Numero(debitos), sped::Numero(ajusteDeb), sped::Numero(estornosCred), sped::Numero(creditos),
                                        sped::Numero(ajusteCred), sped::Numero(estornosDeb), sped::Numero(saldoAnterior), NumeroGeral(saldo.saldo),
                                        sped::Numero(deducoes), NumeroGeral(saldo.recolher), NumeroGeral(saldo.credorTransportar),
                                        sped::Numero(debEspeciais)});

    // The field number counts the record name: the eight values a 1923 always has make nine
    // fields, so the document's key is the tenth. The stored and the calculated 1923 lines both
    // follow this one answer, which keeps them the same length.
    const bool comChave = CampoExiste(QStringLiteral("1923"), 10, inicio);
    auto guardados = g.Consulta(QString::fromUtf8("select id, CodAjuste, ComplementoAjuste, ValorAjuste from [ApuraçãoICMSEFDSAIT] "
                                                  "where [idApuração] = :id order by id"),
                                {{QStringLiteral("id"), id}});
    for (; !guardados->eof(); guardados->next()) {
        // Processes and documents are read by this adjustment's own id and written before the next
        // 1921, because in the layout a 1922 or 1923 belongs to the 1921 above it.
        const qint64 ajuste = guardados->fieldByName(QStringLiteral("id")).asLargeInt();
        w.Registro(QStringLiteral("1921"), {T(*guardados, "CodAjuste"), T(*guardados, "ComplementoAjuste"), NV(*guardados, "ValorAjuste")});
        auto processos = g.Consulta(QString::fromUtf8("select [NúmeroDA] as DA, [NúmeroProc] as PROC, Origem, [DescriçãoProcesso] as DESCRICAO, "
                                                      "[DescriçãoComplementar] as COMPLEMENTO from [ApuraçãoICMSEFDSAProcs] where [IdSAIT] = :id order by id"),
                                    {{QStringLiteral("id"), ajuste}});
        for (; !processos->eof(); processos->next())
            w.Registro(QStringLiteral("1922"), {T(*processos, "DA"), T(*processos, "PROC"), T(*processos, "Origem"), T(*processos, "DESCRICAO"),
                                                T(*processos, "COMPLEMENTO")});
        auto documentos = g.Consulta(
            QString::fromUtf8("select s.NumEmitente, s.CodDocFiscal, s.[Série] as SERIE, s.[SubSérie] as SUBSERIE, s.[Número] as NUMERO, "
                              "s.[Emissão] as EMISSAO, s.ItemNumref, s.ValorAjuste, s.CHV_DOCe, r.UNIDADE from [ApuraçãoICMSEFDSADocs] s "
                              "left join REF r on r.NUMREF = s.ItemNumref where s.[idSAIT] = :id order by s.id"),
            {{QStringLiteral("id"), ajuste}});
        for (; !documentos->eof(); documentos->next()) {
            g.Coletor().Participante(T(*documentos, "NumEmitente"));
            g.Coletor().Item(T(*documentos, "ItemNumref"), T(*documentos, "UNIDADE"));
            QStringList l = {T(*documentos, "NumEmitente"), T(*documentos, "CodDocFiscal"), T(*documentos, "SERIE"), T(*documentos, "SUBSERIE"),
                             T(*documentos, "NUMERO"), sped::Data(D(*documentos, "EMISSAO")), T(*documentos, "ItemNumref"), NV(*documentos, "ValorAjuste")};
            if (comChave)
                l << T(*documentos, "CHV_DOCe");
            w.Registro(QStringLiteral("1923"), l);
        }
    }

    // the presumed credit's own adjustment and its documents' items, every CFOP listed
    std::vector<QStringList> itensCalculados;
    // The item lines are held back instead of written at once, because their 1921 has to come
    // before them and is written only if there is something to show.
    QSet<QString> vistos;
    for (const TObservacao &o : observacoes) {
        if (o.Posicoes() != u"23" || !o.temProduto)
            continue;
        QStringList l = {o.participante, o.modelo, SerieDoDocumento(o.serie), QString(), o.numero, sped::Data(o.emissao), o.item, sped::Numero(o.Credito())};
        // The key is given for models 55 and 65, the NF-e and the NFC-e. Other models get an empty
        // field, so the line keeps its length.
        if (comChave)
            l << (Em(o.modelo, {"55", "65"}) ? o.chave : QString());
        // Here the CFOP is part of the key, unlike in the totals, so a document with two CFOPs
        // keeps a line for each. A row is dropped only when its document, CFOP, code and whole
        // line repeat.
        const QString chave = QStringList{o.tabela, QString::number(o.numint), o.cfop, o.codigo, l.join(u'|')}.join(u'\x1f');
        if (vistos.contains(chave))
            continue;
        vistos.insert(chave);
        g.Coletor().Participante(o.participante);
        g.Coletor().Item(o.item, o.unidade);
        itensCalculados.push_back(l);
    }
    // with nothing to credit and no item, the calculated adjustment says nothing and is left out
    if (calculado || !itensCalculados.empty()) {
        // When the listed items all have CFOPs left out of the total, calculado is empty and the
        // adjustment goes out with 0 above its items.
        const TAjusteDoCreditoPresumido &a = AjusteDoCreditoPresumido(g.Opcoes().Filial);
        w.Registro(QStringLiteral("1921"), {QString::fromUtf8(a.codigo), QString::fromUtf8(a.texto), sped::Numero(calculado.value_or(0))});
    }
    for (const QStringList &l : itensCalculados)
        w.Registro(QStringLiteral("1923"), l);

    // 1925 and 1926 belong to the 1920 and not to one adjustment, so they are read by the header's
    // id and come after the last 1921 group.
    auto valores = g.Consulta(QString::fromUtf8("select CodInfoAdicional, Valor, [DescriçãoComplementar] as COMPLEMENTO from [ApuraçãoICMSEFDSAITValDec] "
                                                "where [idApuração] = :id order by id"),
                              {{QStringLiteral("id"), id}});
    for (; !valores->eof(); valores->next())
        w.Registro(QStringLiteral("1925"), {T(*valores, "CodInfoAdicional"), NV(*valores, "Valor"), T(*valores, "COMPLEMENTO")});
    auto obrigacoes = g.Consulta(QString::fromUtf8("select CodOR, ValorOR, VencimentoOR, CodReceita, [NúmeroProc] as PROC, Origem, "
                                                   "[DescriçãoProcesso] as DESCRICAO, [DescriçãoComplementar] as COMPLEMENTO, [MêsReferência] as MES "
                                                   "from [ApuraçãoICMSEFDSAITOpProp] where [idApuração] = :id order by id"),
                                 {{QStringLiteral("id"), id}});
    for (; !obrigacoes->eof(); obrigacoes->next()) {
        // Origin and description speak of the process, so they stay blank when it has no number.
        // The complement goes out either way.
        const bool comProcesso = !T(*obrigacoes, "PROC").isEmpty();
        QStringList l = {T(*obrigacoes, "CodOR"), NV(*obrigacoes, "ValorOR"), sped::Data(D(*obrigacoes, "VencimentoOR")), T(*obrigacoes, "CodReceita"),
                         T(*obrigacoes, "PROC"), comProcesso ? T(*obrigacoes, "Origem") : QString(),
                         comProcesso ? T(*obrigacoes, "DESCRICAO") : QString(), T(*obrigacoes, "COMPLEMENTO")};
        // The eight values plus the record name make nine fields, so the reference month is the
        // tenth.
        if (CampoExiste(QStringLiteral("1926"), 10, inicio))
            l << T(*obrigacoes, "MES");
        w.Registro(QStringLiteral("1926"), l);
    }
}

}
