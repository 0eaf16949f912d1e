/*
 * Writes block 1: the 1010 indicators, the export data, the fiscal credits with their uses, the
 * card totals and last the sub-apuração. The same three queries serve TemBloco1, which decides
 * whether the block has content, and EscreverBloco1, which writes it, so a change to their filters
 * reaches both. Items and participants named in the lines are handed to the collector along the
 * way.
 */
#include "fiscal/efd/blocos/Bloco1.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"
#include "fiscal/efd/TabelasEFD.h"
#include "fiscal/efd/blocos/SubApuracao.h"

#include <QDateTime>

#include <array>

namespace fiscal::efd {

namespace bloco_1 {

using namespace servicos;

// The three block queries receive this whole list, though each names only some of it. DiaSeguinte
// is an exclusive limit: for a period ending on 31 January it is 1 February at midnight, so a row
// stamped 15:00 on the 31st still counts, which a comparison with DataFim would lose.
std::vector<std::pair<QString, QVariant>> Periodo(const TGeracaoEFD &g)
{
    const TOpcoesEFD &o = g.Opcoes();
    return {{QStringLiteral("Filial"), o.Filial.trimmed()},
            {QStringLiteral("DataIni"), QDateTime(o.DataIni, QTime(0, 0))},
            {QStringLiteral("DataFim"), QDateTime(o.DataFim, QTime(0, 0))},
            {QStringLiteral("DiaSeguinte"), QDateTime(o.DataFim.addDays(1), QTime(0, 0))}};
}

// The export data of the branch's documents averbated in the period (by day), with their items;
// the documents of one 1100 are those whose eleven columns are equal, nulls being equal too.
const char *const kExportacoes =
    "select d.TipoDocExportacao, d.DeclaracaoExportacao, d.DataDeclaracao, d.NaturezaExportacao, d.RegistroExportacao, d.DataRegistro, "
    "d.ConhecimentoEmbarque, d.DataConhecimento, d.DataAverbacao, d.TipoConhecimento, d.PaisDestino, t.MODFISCAL, d.SERDOC, d.NUMDOC, "
    "l.Chave, d.DATAEMI, i.NUMREF from DOCREC d inner join DOCRECIT i on i.NUMINT = d.NUMINT left join DOCUMENT t on t.CODDOC = d.CODDOC "
    "left join LoteEnvioNFE l on l.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) "
    "where d.FILIAL = :Filial and d.DataAverbacao >= :DataIni and d.DataAverbacao < :DiaSeguinte "
    "order by d.DataAverbacao, d.TipoDocExportacao, d.DeclaracaoExportacao, d.DataDeclaracao, d.NaturezaExportacao, d.RegistroExportacao, "
    "d.DataRegistro, d.ConhecimentoEmbarque, d.DataConhecimento, d.TipoConhecimento, d.PaisDestino, d.DATAEMI, d.NUMINT, i.ID_ITEM";

// All eleven also come first in the order of kExportacoes, before the issue date. A column added
// here has to be added there too, or rows of one key could be apart and open the same 1100 twice.
constexpr std::array<const char *, 11> kChaveDaExportacao = {"TipoDocExportacao", "DeclaracaoExportacao", "DataDeclaracao", "NaturezaExportacao",
                                                             "RegistroExportacao", "DataRegistro", "ConhecimentoEmbarque", "DataConhecimento",
                                                             "DataAverbacao", "TipoConhecimento", "PaisDestino"};

// A null becomes a control character, so two nulls are equal while a null and an empty text stay
// different keys.
QStringList ChaveDaExportacao(const db::Dataset &d)
{
    QStringList l;
    for (const char *c : kChaveDaExportacao)
        l << (Nulo(d, c) ? QStringLiteral("\x01") : V(d, c).toString());
    return l;
}

// The fiscal credits kept for exactly the period, with what their uses took.
const char *const kCreditos =
    "select c.ID, c.COD_AJ_APUR, coalesce(c.SLD_CRED, 0) as SLD_CRED, coalesce(c.CRED_APR, 0) as CRED_APR, "
    "coalesce(c.CRED_RECEB, 0) as CRED_RECEB, (select coalesce(sum(coalesce(u.VL_CRED_UTIL, 0)), 0) from EFDICMSCreditosFiscaisUtilizados u "
    "where u.ID_1200 = c.ID) as CRED_UTIL from EFDICMSCreditosFiscais c where c.Filial = :Filial and c.DataInicial = :DataIni "
    "and c.DataFinal = :DataFim order by c.COD_AJ_APUR, c.ID";

// The dates are on the apuração, not on the card rows, and both must equal the run's: an apuração
// covering only part of the period brings nothing.
const char *const kCartoes =
    "select c.Cadastro, c.Intermediario, c.Tot_Credito, c.Tot_Debito, c.Tot_VS, c.Tot_ISS, c.Tot_Outros from [ApuraçãoICMSEFD1600] c "
    "inner join [ApuraçãoICMSEFD] a on a.[NumApuração] = c.[NumApuração] where a.Filial = :Filial and a.DataInicial = :DataIni "
    "and a.DataFinal = :DataFim order by c.Cadastro, c.Intermediario, c.[NumApuração1600]";

// Runs the full query but looks only at whether a first row exists.
bool TemLinhas(TGeracaoEFD &g, const char *sql)
{
    return !g.Consulta(QString::fromUtf8(sql), Periodo(g))->eof();
}

// Whole cents keep the sums of the 1200 exact, which adding fractional amounts in floating point
// would not.
qint64 Cents(const db::Dataset &d, const char *c)
{
    return sped::EmCentavos(N(d, c));
}

}

bool TemBloco1(TGeracaoEFD &g)
{
    using namespace bloco_1;
    // The date and the option are tested first, so the queries run only when neither settles the
    // answer. A new kind of record in this block needs its condition here as well.
    return Tem1010(g.Opcoes().DataIni) || g.Opcoes().SubApuracao || TemLinhas(g, kExportacoes) || TemLinhas(g, kCreditos) || TemLinhas(g, kCartoes);
}

void EscreverBloco1(TGeracaoEFD &g)
{
    using namespace servicos;
    using namespace bloco_1;
    g.Acompanhamento().Fase(FasesDaGeracao()[10]);
    TEscritorSped &w = g.Linhas();
    const QDate inicio = g.Opcoes().DataIni;
    // named in full: the unity build puts other writers' Periodo(TGeracaoEFD &) beside this one
    const auto p = bloco_1::Periodo(g);
    // All three are opened before any line is written because 1010 comes first and depends on
    // whether each has a row. Testing eof() does not advance them, so the loops below still start
    // at the first row.
    auto exportacoes = g.Consulta(QString::fromUtf8(kExportacoes), p);
    auto creditos = g.Consulta(QString::fromUtf8(kCreditos), p);
    auto cartoes = g.Consulta(QString::fromUtf8(kCartoes), p);
    const auto sn = [](bool s) { return s ? QStringLiteral("S") : QStringLiteral("N"); };

    if (Tem1010(inicio)) {
        // These are fields 2 to 10, the name being 1: exports answer field 2, credits field 3 and
        // cards field 8. The others are fixed at "N".
        QStringList l = {sn(!exportacoes->eof()), sn(!creditos->eof()), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                         QStringLiteral("N"),     sn(!cartoes->eof()),    QStringLiteral("N"), QStringLiteral("N")};
        // Later fields are appended only if they exist at the period's start. If 11 to 13 exist
        // and 14 does not, the line has twelve values after the name.
        for (int campo = 11; campo <= 14; ++campo)
            if (CampoExiste(QStringLiteral("1010"), campo, inicio))
                l << QStringLiteral("N");
        w.Registro(QStringLiteral("1010"), l);
    }

    // one 1100 per distinct export data, its documents' items under it
    QStringList chave;
    for (; !exportacoes->eof(); exportacoes->next()) {
        const QStringList esta = ChaveDaExportacao(*exportacoes);
        // The key starts as an empty list, which no row's eleven values can equal, so the first
        // row opens a 1100. Rows with keys A, A, B give 1100, 1105, 1105, 1100, 1105.
        if (esta != chave) {
            chave = esta;
            // Only type "0" writes the export register's number and date; for the other types both
            // fields stay blank.
            const bool registro = T(*exportacoes, "TipoDocExportacao") == u"0";
            w.Registro(QStringLiteral("1100"),
                       {T(*exportacoes, "TipoDocExportacao"), T(*exportacoes, "DeclaracaoExportacao"), sped::Data(D(*exportacoes, "DataDeclaracao")),
                        T(*exportacoes, "NaturezaExportacao"), registro ? T(*exportacoes, "RegistroExportacao") : QString(),
                        registro ? sped::Data(D(*exportacoes, "DataRegistro")) : QString(), T(*exportacoes, "ConhecimentoEmbarque"),
                        sped::Data(D(*exportacoes, "DataConhecimento")), sped::Data(D(*exportacoes, "DataAverbacao")),
                        T(*exportacoes, "TipoConhecimento"), T(*exportacoes, "PaisDestino")});
        }
        const QString item = T(*exportacoes, "NUMREF");
        g.Coletor().Item(item);
        w.Registro(QStringLiteral("1105"), {T(*exportacoes, "MODFISCAL"), T(*exportacoes, "SERDOC"), T(*exportacoes, "NUMDOC"), T(*exportacoes, "Chave"),
                                            sped::Data(D(*exportacoes, "DATAEMI")), item});
    }

    for (; !creditos->eof(); creditos->next()) {
        // The used amount is the sum of the rows that become the 1210 lines, so parent and
        // children agree. With 100.00 of balance, 50.00 appropriated, none received and 30.00
        // used, 10000 + 5000 + 0 - 3000 gives 12000 cents, written as a final balance of 120.00.
        const qint64 saldo = Cents(*creditos, "SLD_CRED"), apropriado = Cents(*creditos, "CRED_APR"), recebido = Cents(*creditos, "CRED_RECEB"),
                     utilizado = Cents(*creditos, "CRED_UTIL");
        w.Registro(QStringLiteral("1200"), {T(*creditos, "COD_AJ_APUR"), sped::Centavos(saldo), sped::Centavos(apropriado), sped::Centavos(recebido),
                                            sped::Centavos(utilizado), sped::Centavos(saldo + apropriado + recebido - utilizado)});
        auto usos = g.Consulta(QStringLiteral("select TIPO_UTIL, NR_DOC, VL_CRED_UTIL, CHV_DOC from EFDICMSCreditosFiscaisUtilizados "
                                              "where ID_1200 = :ID order by ID"),
                               {{QStringLiteral("ID"), creditos->fieldByName(QStringLiteral("ID")).asLargeInt()}});
        for (; !usos->eof(); usos->next()) {
            QStringList l = {T(*usos, "TIPO_UTIL"), T(*usos, "NR_DOC"), NV(*usos, "VL_CRED_UTIL")};
            // The document key is the fifth field, so it can be left off the end without moving
            // the others.
            if (CampoExiste(QStringLiteral("1210"), 5, inicio))
                l << T(*usos, "CHV_DOC");
            w.Registro(QStringLiteral("1210"), l);
        }
    }

    // The period's start alone chooses the record: a period starting on 01/12/2021 writes 1600
    // with credit and debit totals, one starting on 01/01/2022 writes 1601 with the other three
    // totals.
    const bool de2022 = inicio >= QDate(2022, 1, 1);
    for (; !cartoes->eof(); cartoes->next()) {
        const QString operadora = T(*cartoes, "Cadastro"), intermediario = T(*cartoes, "Intermediario");
        g.Coletor().Participante(operadora);
        if (de2022) {
            // Collected only here, because 1600 does not name the intermediary.
            g.Coletor().Participante(intermediario);
            w.Registro(QStringLiteral("1601"), {operadora, intermediario, NV(*cartoes, "Tot_VS"), NV(*cartoes, "Tot_ISS"), NV(*cartoes, "Tot_Outros")});
        } else {
            w.Registro(QStringLiteral("1600"), {operadora, NV(*cartoes, "Tot_Credito"), NV(*cartoes, "Tot_Debito")});
        }
    }
    // Called whether or not the queries above had rows, and kept last so that its lines follow the
    // card records.
    EscreverSubApuracao(g);
}

}
