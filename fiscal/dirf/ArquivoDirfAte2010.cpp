/*
 * Gathers the income and withholdings of a period from DOCPAG into one record per code, CNPJ/CPF,
 * kind and registration, and keeps the field tables that give every record its 730 characters.
 * ColetarDirf2010 runs a union statement, adds its rows up by month in whole cents and drops the
 * records that do not pass the minimum. LinhasDaDirf2010 checks the options and drives a
 * TDirfVisualizacao, which calls ColetarDirf2010 in turn and builds its layout from the field
 * tables. The data must be opened and the kept layout loaded before the lines are prepared.
 */
#include "fiscal/dirf/ArquivoDirfAte2010.h"
#include "fiscal/dirf/ArquivoDirf_p.h"
#include "fiscal/dirf/DirfVisualizacao.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>

#include <cmath>
#include <map>
#include <tuple>

namespace fiscal::dirf {

using namespace detalhe;

namespace {

using C = TConteudo2010;
using E = TEnchimento2010;

constexpr const char *kDocumentos = "'Nota de serviço', 'RPA', 'BolsaComIRRF'";

// The period is half open: with a final date of 31/12/2010, :DataSeguinte is 01/01/2011, so a
// document stamped 15:00 on the last day still counts.
QString Periodo(const QString &data)
{
    return QStringLiteral(" and %1 >= :DataInicial and %1 < :DataSeguinte").arg(data);
}

// The :Filial parameter exists in the statement only for a single branch, and ColetarDirf2010
// binds it under the same condition; the two must change together. The alias decides whose branch
// is tested, the document's or the withholding's.
QString Filial(bool umaFilial, const QString &linha)
{
    return umaFilial ? QStringLiteral(" and %1.FILIAL = :Filial").arg(linha) : QString();
}

// Each income and each tax row once: a document with both an "IRRF" and an "IRRFRPA" row
// declares its income a single time.
QString ComandoDaColeta2010(bool umaFilial)
{
    // A left join, so a document whose supplier has no FORNEC row is still gathered, without a
    // code.
    const QString fornecedor = QStringLiteral(" left join FORNEC F on F.FORNECEDOR = O.FORNECEDOR");
    QStringList partes;
    // The first select names the columns of the whole union; the others only have to keep the same
    // order and number of columns.
    partes << QStringLiteral("select '0' as Parte, O.FORNECEDOR as Beneficiario, F.[CódigoRetençãoIRRF] as Codigo, O.DATAEMI as Data, "
                             "O.TOTITENS as Renda, 0 as Imposto from DOCPAG O")
                  + fornecedor + QStringLiteral(" where O.Tipo in (%1)").arg(QString::fromUtf8(kDocumentos))
                  + Periodo(QStringLiteral("O.DATAEMI")) + Filial(umaFilial, QStringLiteral("O"));
    partes << QStringLiteral("select '0', O.FORNECEDOR, F.[CódigoRetençãoIRRF], coalesce(W.DATAEMI, O.DATAEMI), 0, W.VALORLCTO from DOCPAG O "
                             "inner join DOCPAG W on W.DespesaPag = O.NUMINT and W.Tipo in ('IRRF', 'IRRFRPA')")
                  + fornecedor + QStringLiteral(" where O.Tipo in (%1)").arg(QString::fromUtf8(kDocumentos))
                  + Periodo(QStringLiteral("O.DATAEMI")) + Filial(umaFilial, QStringLiteral("O"));
    // Each withholding type is declared under its own code column of the supplier, so one supplier
    // can end up in several records. These rows carry tax only: their income is 0 here because the
    // first select already brings it under the IRRF code.
    const struct {
        const char *Tipo, *Codigo;
    } retencoes[] = {{"RetençãoCSLL_COFINS_PIS", "CódigoRetençãoTF"}, {"RetençãoPIS", "CódigoRetençãoPIS"},
                     {"RetençãoCOFINS", "CódigoRetençãoCOFINS"}, {"RetençãoCSLL", "CódigoRetençãoCSLL"}};
    for (const auto &r : retencoes)
        partes << QStringLiteral("select '0', O.FORNECEDOR, F.[%1], W.DATAEMI, 0, W.VALORLCTO from DOCPAG W "
                                 "inner join DOCPAG O on O.NUMINT = W.DespesaPag")
                          .arg(QString::fromUtf8(r.Codigo))
                      + fornecedor + QStringLiteral(" where W.Tipo = '%1'").arg(QString::fromUtf8(r.Tipo))
                      + Periodo(QStringLiteral("W.DATAEMI")) + Filial(umaFilial, QStringLiteral("W"));
    // Kind '1' keeps these rows in records apart from the income and tax of the same beneficiary
    // and code.
    partes << QStringLiteral("select '1', O.FORNECEDOR, F.[CódigoRetençãoIRRF], W.DATAEMI, W.VALORLCTO, 0 from DOCPAG O "
                             "inner join DOCPAG W on W.DespesaPag = O.NUMINT and W.Tipo = 'INSSRPA'")
                  + fornecedor + QStringLiteral(" where O.Tipo in (%1)").arg(QString::fromUtf8(kDocumentos))
                  + Periodo(QStringLiteral("W.DATAEMI")) + Filial(umaFilial, QStringLiteral("O"));
    // The parts are joined with union all because a plain union would merge two equal rows, such
    // as two payments of the same amount on the same day. The inner join leaves out beneficiaries
    // without a CADASTRO row.
    return QStringLiteral("select G.*, C.NOMECAD, C.CGCCPF from (\n") + partes.join(QStringLiteral("\nunion all\n"))
           + QStringLiteral("\n) G inner join CADASTRO C on C.NUMCAD = G.Beneficiario");
}

// Rounds to the nearest cent: 0.29 * 100 is 28.999999999999996 as a double, which a plain cast
// would turn into 28. Adding whole cents afterwards gathers no rounding error.
std::int64_t Centavos(const db::Dataset &d, const char *campo)
{
    return std::llround(d.fieldByName(QString::fromUtf8(campo)).asFloat() * 100);
}

std::int64_t Soma(const std::array<std::int64_t, 12> &meses)
{
    std::int64_t s = 0;
    for (std::int64_t m : meses)
        s += m;
    return s;
}

}

// The text builder joins the fields in list order and does not read Posicao, so each position must
// equal the previous one plus its width (24 + 4 = 28). Changing a width means moving its
// neighbours and keeping the closing "9" at 730. An unknown type gets an empty list; the tables
// are static, so the reference stays valid.
const std::vector<TCampo2010> &CamposDaDirf2010(int tipo)
{
    static const std::vector<TCampo2010> cabecalho = {
        {1, 8, C::Sequencia, E::ZerosAEsquerda},
        {9, 1, C::Fixo, E::EspacosADireita, "1"},
        {10, 14, C::CGC, E::EspacosADireita},
        {24, 4, C::Fixo, E::EspacosADireita, "Dirf"},
        {28, 4, C::AnoReferencia, E::ZerosAEsquerda},
        {32, 5, C::Fixo, E::EspacosADireita, "O1200"},
        {37, 4, C::AnoBase, E::ZerosAEsquerda},
        {41, 2, C::Fixo, E::ZerosAEsquerda, "00"},
        {43, 60, C::RazaoSocial, E::EspacosADireita},
        {103, 48, C::CgcCpfDoResponsavel, E::EspacosADireita},
        {151, 255, C::Fixo, E::EspacosADireita},
        {406, 11, C::CgcCpfDoResponsavel, E::EspacosADireita},
        {417, 60, C::NomeDoResponsavel, E::EspacosADireita},
        {477, 4, C::DDDDoResponsavel, E::ZerosAEsquerda},
        {481, 8, C::TelefoneDoResponsavel, E::ZerosADireita},
        {489, 14, C::Fixo, E::ZerosAEsquerda},
        {503, 50, C::EmailDoResponsavel, E::EspacosADireita},
        {553, 177, C::Fixo, E::EspacosADireita},
        {730, 1, C::Fixo, E::EspacosADireita, "9"},
    };
    // The 540 characters of the months are 12 months x 3 values x 15 digits.
    static const std::vector<TCampo2010> beneficiario = {
        {1, 8, C::Sequencia, E::ZerosAEsquerda},
        {9, 1, C::Fixo, E::EspacosADireita, "2"},
        {10, 14, C::CGC, E::EspacosADireita},
        {24, 4, C::Codigo, E::EspacosAEsquerda},
        {28, 1, C::TipoDePessoa, E::EspacosADireita},
        {29, 14, C::CgcCpf, E::ZerosAEsquerda},
        {43, 60, C::Nome, E::EspacosADireita},
        {103, 540, C::Meses, E::ZerosAEsquerda},
        {643, 47, C::Fixo, E::ZerosAEsquerda},
        {690, 40, C::Fixo, E::EspacosADireita},
        {730, 1, C::Fixo, E::EspacosADireita, "9"},
    };
    static const std::vector<TCampo2010> totais = {
        {1, 8, C::Sequencia, E::ZerosAEsquerda},
        {9, 1, C::Fixo, E::EspacosADireita, "3"},
        {10, 14, C::CGC, E::EspacosADireita},
        {24, 4, C::Codigo, E::EspacosADireita},
        {28, 8, C::Quantidade, E::ZerosAEsquerda},
        {36, 67, C::Fixo, E::EspacosADireita},
        {103, 540, C::Meses, E::ZerosAEsquerda},
        {643, 45, C::Fixo, E::ZerosAEsquerda},
        {688, 42, C::Fixo, E::EspacosADireita},
        {730, 1, C::Fixo, E::EspacosADireita, "9"},
    };
    static const std::vector<TCampo2010> nenhum;
    return tipo == 1 ? cabecalho : tipo == 2 ? beneficiario : tipo == 3 ? totais : nenhum;
}

std::vector<TLinhaDaDirf2010> ColetarDirf2010(db::Connection &conexao, const TOpcoesDaDirf2010 &o)
{
    const bool umaFilial = o.Filial != u"Nenhuma";
    QVariantMap parametros{{QStringLiteral("DataInicial"), QDateTime(o.DataInicial, QTime(0, 0))},
                           {QStringLiteral("DataSeguinte"), QDateTime(o.DataFinal.addDays(1), QTime(0, 0))}};
    if (umaFilial)
        parametros.insert(QStringLiteral("Filial"), o.Filial);
    auto d = Abrir(conexao, ComandoDaColeta2010(umaFilial), parametros);
    using TChave = std::tuple<QString, QString, QString, qint64>;  // code, CNPJ/CPF, kind, registration
    // The order of the key is the order of the file. The code comes first because the layout
    // breaks its groups whenever the code changes, so the records of one code must be neighbours.
    // Two registrations with the same CNPJ/CPF stay apart.
    std::map<TChave, TLinhaDaDirf2010> linhas;
    for (d->first(); !d->eof(); d->next()) {
        const qint64 numcad = d->fieldByName(QStringLiteral("Beneficiario")).asLargeInt();
        if (o.Beneficiario != 0 && numcad != o.Beneficiario)
            continue;
        TLinhaDaDirf2010 l;
        l.TipoRegistro2 = Texto(*d, "Parte");
        l.Numcad = numcad;
        l.Nome = Texto(*d, "NOMECAD");
        l.CgcCpf = Texto(*d, "CGCCPF");
        l.Codigo = Texto(*d, "Codigo").trimmed();
        // Only the first row of a key fills in the name and the other texts; later rows reach the
        // same record through the reference and just add to its months.
        TLinhaDaDirf2010 &soma = linhas.try_emplace(TChave{l.Codigo, l.CgcCpf, l.TipoRegistro2, numcad}, l).first->second;
        // An invalid date has month 0, which gives -1: the row is skipped before it can index
        // outside the twelve months.
        const int m = d->fieldByName(QStringLiteral("Data")).value().toDateTime().date().month() - 1;
        if (m < 0)
            continue;
        soma.Renda[m] += Centavos(*d, "Renda");
        soma.Imposto[m] += Centavos(*d, "Imposto");
    }
    // The minimum is compared in cents and must be exceeded: with 6000.00, a record of 600000
    // cents is dropped and one of 600001 is kept. Any tax above 0 keeps the record whatever its
    // income. The test is made per record, not per person.
    const std::int64_t minimo = std::llround(o.ValorMinimo * 100);
    std::vector<TLinhaDaDirf2010> r;
    for (const auto &[chave, l] : linhas)
        if (Soma(l.Imposto) > 0 || Soma(l.Renda) > minimo)
            r.push_back(l);
    return r;
}

QStringList LinhasDaDirf2010(db::Connection &conexao, const TOpcoesDaDirf2010 &o)
{
    if (o.Filial.trimmed().isEmpty() || !o.DataInicial.isValid() || !o.DataFinal.isValid() || o.Responsavel == 0 || o.AnoBase <= 0)
        throw EErro(QString::fromUtf8("Filial, data inicial, data final, Responsável pela emissão,ano base e o nome do arquivo devem ser "
                                      "informados"));
    // The form is never shown; it serves only to run the report over the given connection.
    TDirfVisualizacao tela(nullptr, &conexao);
    tela.AbrirConjuntos(o);
    tela.CarregarModeloGravado();
    tela.PrepararLinhas();
    return tela.Linhas;
}

}
