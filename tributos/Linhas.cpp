/*
 * Lets the tax code read and write the members of an item or a header by column name. One static
 * table per kind of line ties each name to a pointer to member, and a variant visitor converts
 * between that member's type and QVariant. Names are resolved through a hash index, while readers
 * that load many rows can use positions instead. Those positions come from the name lists built
 * here, so lists and positional writes have to filter the tables in the same way.
 */
#include "tributos/Linhas.h"

#include "Repositorio/core/Excecoes.h"

#include <QHash>
#include <variant>

namespace tributos {

namespace {

// The member types a column may have. A new type needs an alternative here and its own branch in
// escrever, whose last branch converts whatever is left to bool.
template <class Linha>
using Membro = std::variant<double Linha::*, QString Linha::*, std::optional<double> Linha::*, QVariant Linha::*,
                            qint64 Linha::*, QDate Linha::*, bool Linha::*>;

// One table entry. Several entries may point to the same member, which is how ICM and ICMS share
// one value.
template <class Linha>
struct ColunaDaLinha {
    const char *Nome;  // UTF-8, as the table spells it
    Membro<Linha> Campo;
};

// Both sides' spellings lead to the same member.
const std::vector<ColunaDaLinha<Item>> &colunasDoItem()
{
    using I = Item;
    // The order is part of the contract, since AplicarColuna addresses columns by position. The
    // paired spellings ICM/ICMS and LF_SUBSTRB/LF_SUBTRIB stand next to each other, so leaving one
    // out gives every column the same position on both sides. A new pair should be kept adjacent
    // too.
    static const std::vector<ColunaDaLinha<I>> c = {
        {"QTDE", &I::QTDE}, {"VALOR", &I::VALOR}, {"ValorUnitárioSemIsenção", &I::ValorUnitarioSemIsencao},
        {"IPI", &I::IPI}, {"DescontoItem", &I::DescontoItem}, {"NUMREF", &I::NUMREF}, {"CODFIS", &I::CODFIS},
        {"Aplicação", &I::Aplicacao}, {"CODICMS", &I::CODICMS}, {"ALIQICMS", &I::ALIQICMS}, {"REDICMS", &I::REDICMS},
        {"MVA", &I::MVA}, {"FEM", &I::FEM}, {"PMPF", &I::PMPF}, {"BASECALC", &I::BASECALC}, {"ICM", &I::ICM},
        {"ICMS", &I::ICM}, {"LF_ISENCAO", &I::LF_ISENCAO}, {"LF_SUSPENS", &I::LF_SUSPENS},
        {"LF_SUBSTRB", &I::LF_SUBSTRB}, {"LF_SUBTRIB", &I::LF_SUBSTRB}, {"LF_NAOINCI", &I::LF_NAOINCI},
        {"LF_BASEREDUZIDA", &I::LF_BASEREDUZIDA}, {"LF_DIFERIM", &I::LF_DIFERIM}, {"LF_OUTRAS", &I::LF_OUTRAS},
        {"BASESTRIB", &I::BASESTRIB}, {"ICMSSTINC", &I::ICMSSTINC}, {"FCP", &I::FCP},
        {"IcmsSemIsenção", &I::IcmsSemIsencao}, {"BASEIPI", &I::BASEIPI}, {"ISENTASIPI", &I::ISENTASIPI},
        {"OUTRASIPI", &I::OUTRASIPI}, {"CST_IPI", &I::CST_IPI}, {"AliquotaDifAliq", &I::AliquotaDifAliq},
        {"DiferençaAlíquotaICMS", &I::DiferencaAliquotaICMS}, {"ICMSFCPUFDest", &I::ICMSFCPUFDest},
        {"ICMSUFDest", &I::ICMSUFDest}, {"ICMSUFRemet", &I::ICMSUFRemet}, {"PercICMSInterPart", &I::PercICMSInterPart},
        {"CSOSN", &I::CSOSN}, {"cBenef", &I::cBenef}, {"AliquotaCargaTributaria", &I::AliquotaCargaTributaria},
        {"CST_PIS", &I::CST_PIS}, {"CST_COFINS", &I::CST_COFINS}, {"NAT_BC_CRED", &I::NAT_BC_CRED},
        {"BasePIS", &I::BasePIS}, {"BaseCOFINS", &I::BaseCOFINS}, {"AlíquotaPIS", &I::AliquotaPIS},
        {"AlíquotaCOFINS", &I::AliquotaCOFINS}, {"PIS", &I::PIS}, {"COFINS", &I::COFINS},
        {"cClassTrib", &I::cClassTrib}, {"vBCIBSCBS", &I::vBCIBSCBS}, {"ValorCBS", &I::ValorCBS},
        {"AliquotaCBS", &I::AliquotaCBS}, {"ReduçãoAliquotaCBS", &I::ReducaoAliquotaCBS}, {"vDifCBS", &I::vDifCBS},
        {"pDifCBS", &I::pDifCBS}, {"ValorIBS_UF", &I::ValorIBS_UF}, {"AlíquotaIBS_UF", &I::AliquotaIBS_UF},
        {"ReduçãoAliquotaIBS_UF", &I::ReducaoAliquotaIBS_UF}, {"vDifIBS_UF", &I::vDifIBS_UF},
        {"pDifIBS_UF", &I::pDifIBS_UF}, {"ValorIBS_Municipio", &I::ValorIBS_Municipio},
        {"AlíquotaIBS_Municipio", &I::AliquotaIBS_Municipio},
        {"ReduçãoAliquotaIBS_Municipio", &I::ReducaoAliquotaIBS_Municipio},
        {"vDifIBS_Municipio", &I::vDifIBS_Municipio}, {"pDifIBS_Municipio", &I::pDifIBS_Municipio},
        {"ISS", &I::ISS}, {"BaseImpostoImportação", &I::BaseImpostoImportacao},
        {"ImpostoImportação", &I::ImpostoImportacao}, {"DespesasAduaneiras", &I::DespesasAduaneiras},
        {"IOFImportação", &I::IOFImportacao}, {"CMV", &I::CMV}, {"IRRF", &I::IRRF},
        {"DESPESAS", &I::DESPESAS}, {"IPIDESP", &I::IPIDESP}, {"ICMSDESP", &I::ICMSDESP}, {"DESPNAOINC", &I::DESPNAOINC},
    };
    return c;
}

const std::vector<ColunaDaLinha<Cabecalho>> &colunasDoCabecalho()
{
    using C = Cabecalho;
    // The header has ICM but no ICMS entry, so asking for ICMS on a header throws. "Base PIS" is
    // spelled with a space, unlike the item's BasePIS, and folding the case does not bridge that.
    static const std::vector<ColunaDaLinha<C>> c = {
        {"NUMINT", &C::NUMINT}, {"LOCAL", &C::LOCAL}, {"DESTINO", &C::DESTINO}, {"ESTADOENT", &C::ESTADOENT},
        {"CLIENTE", &C::CLIENTE}, {"FORNECEDOR", &C::FORNECEDOR}, {"DESTINAT", &C::DESTINAT},
        {"CODFIS", &C::CODFIS}, {"EmissãoNotaFiscal", &C::EmissaoNotaFiscal}, {"CST_ICMS", &C::CST_ICMS}, {"indFinal", &C::indFinal}, {"DATAEMI", &C::DATAEMI},
        {"TOTITENS", &C::TOTITENS}, {"VALORLCTO", &C::VALORLCTO}, {"FRETE", &C::FRETE}, {"SEGURO", &C::SEGURO},
        {"DESPESAS", &C::DESPESAS}, {"DESCINC", &C::DESCINC}, {"IPIDESPINC", &C::IPIDESPINC},
        {"PEDAGIO", &C::PEDAGIO}, {"DescontoNaoIncluso", &C::DescontoNaoIncluso},
        {"DESPNAOINC", &C::DESPNAOINC}, {"ICMSDESPNI", &C::ICMSDESPNI},
        {"BaseCálculoICMSReduzida", &C::BaseCalculoICMSReduzida}, {"BASECALC", &C::BASECALC},
        {"ALIQICMS", &C::ALIQICMS}, {"ICM", &C::ICM}, {"LF_ISENCAO", &C::LF_ISENCAO}, {"LF_NAOINCI", &C::LF_NAOINCI},
        {"LF_BASEREDUZIDA", &C::LF_BASEREDUZIDA}, {"LF_SUBSTRB", &C::LF_SUBSTRB}, {"LF_SUBTRIB", &C::LF_SUBSTRB},
        {"LF_DIFERIM", &C::LF_DIFERIM}, {"LF_SUSPENS", &C::LF_SUSPENS}, {"LF_OUTRAS", &C::LF_OUTRAS},
        {"BASESTRIB", &C::BASESTRIB}, {"ICMSSTINC", &C::ICMSSTINC}, {"ICMSSTRIB", &C::ICMSSTRIB}, {"FCP", &C::FCP},
        {"BaseICMSDespInc", &C::BaseICMSDespInc}, {"ICMSDespInc", &C::ICMSDespInc},
        {"OutrasICMSDespInc", &C::OutrasICMSDespInc}, {"NaoIncDespInc", &C::NaoIncDespInc},
        {"SubstribDespInc", &C::SubstribDespInc}, {"BaseICMSSTDespInc", &C::BaseICMSSTDespInc},
        {"ICMSSTINCDespInc", &C::ICMSSTINCDespInc}, {"DiferençaAlíquotaICMS", &C::DiferencaAliquotaICMS},
        {"AliquotaDifAliq", &C::AliquotaDifAliq}, {"BaseICMSSemIsenção", &C::BaseICMSSemIsencao},
        {"ICMSSemIsenção", &C::ICMSSemIsencao}, {"BASEIPI", &C::BASEIPI}, {"IPI", &C::IPI},
        {"ISENTASIPI", &C::ISENTASIPI}, {"OUTRASIPI", &C::OUTRASIPI}, {"BaseIPIDespInc", &C::BaseIPIDespInc},
        {"IPIDespIncFiscal", &C::IPIDespIncFiscal}, {"IsentasIPIDespInc", &C::IsentasIPIDespInc},
        {"OutrasIPIDespInc", &C::OutrasIPIDespInc}, {"CST_PIS", &C::CST_PIS}, {"CST_COFINS", &C::CST_COFINS},
        {"PISCOFINSCumulativo", &C::PISCOFINSCumulativo}, {"Base PIS", &C::BasePIS}, {"AlíquotaPIS", &C::AliquotaPIS},
        {"PIS", &C::PIS}, {"BaseCOFINS", &C::BaseCOFINS}, {"AlíquotaCOFINS", &C::AliquotaCOFINS},
        {"COFINS", &C::COFINS}, {"vBCIBSCBS", &C::vBCIBSCBS}, {"vCBS", &C::vCBS}, {"vDifCBS", &C::vDifCBS},
        {"vIBSUF", &C::vIBSUF}, {"vDifUF", &C::vDifUF}, {"vIBSMunicipio", &C::vIBSMunicipio},
        {"vDifMunicipio", &C::vDifMunicipio}, {"BaseImpostoImportação", &C::BaseImpostoImportacao},
        {"ImpostoImportação", &C::ImpostoImportacao}, {"DespesasAduaneiras", &C::DespesasAduaneiras},
        {"PISImportação", &C::PISImportacao}, {"COFINSImportação", &C::COFINSImportacao},
        {"IOFImportação", &C::IOFImportacao}, {"ChaveNFe", &C::ChaveNFe}, {"SERDOC", &C::SERDOC},
        {"NUMDOC", &C::NUMDOC},
    };
    return c;
}

// Every column of every item is looked up by name on each computation: the names are indexed
// once, as the table spells them (what the callers mostly pass) and folded, instead of being
// converted and compared one by one at every call. Each kind of line has one table; the first
// spelling of a name wins, as in the table's order.
template <class Linha>
const ColunaDaLinha<Linha> &coluna(const std::vector<ColunaDaLinha<Linha>> &tabela, const QString &nome)
{
    using Indice = QHash<QString, const ColunaDaLinha<Linha> *>;
    // The static belongs to the template instance, so the first table passed for a kind of line is
    // the one indexed for good. The stored pointers stay valid because the tables are static,
    // const and never resized.
    static const std::pair<Indice, Indice> indices = [&tabela] {
        Indice exatos, dobrados;
        for (const ColunaDaLinha<Linha> &c : tabela) {
            // Names such as AlíquotaPIS hold accents, so they must be decoded as UTF-8 to match
            // the QString the callers pass.
            const QString n = QString::fromUtf8(c.Nome);
            if (!exatos.contains(n))
                exatos.insert(n, &c);
            if (!dobrados.contains(n.toCaseFolded()))
                dobrados.insert(n.toCaseFolded(), &c);
        }
        return std::pair{exatos, dobrados};
    }();
    // A missing key yields a null pointer, which falls through to the next attempt. Trying the
    // exact spelling first spares the case folding for most calls.
    if (const auto *c = indices.first.value(nome))
        return *c;
    // Accepts another casing, so basecalc finds BASECALC. Accents still have to match.
    if (const auto *c = indices.second.value(nome.toCaseFolded()))
        return *c;
    // An unknown name stops the calculation, so a misspelled column cannot be lost silently.
    throw EErro(QStringLiteral("Coluna '%1' não pertence à linha dos tributos").arg(nome));
}

template <class Linha>
void escrever(Linha &linha, const ColunaDaLinha<Linha> &c, const QVariant &v)
{
    // The visitor is compiled once per alternative of Membro, and the type of the member, not that
    // of the incoming value, selects the conversion.
    std::visit(
        [&](auto membro) {
            using T = std::remove_reference_t<decltype(linha.*membro)>;
            // A null value becomes 0 in a plain double but stays empty in an optional. Members
            // that must tell "none" from 0, such as the DIFAL columns cleared with a null
            // QVariant, therefore need the optional type.
            if constexpr (std::is_same_v<T, double>)
                linha.*membro = v.toDouble();
            else if constexpr (std::is_same_v<T, QString>)
                linha.*membro = v.toString();
            else if constexpr (std::is_same_v<T, std::optional<double>>)
                linha.*membro = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
            else if constexpr (std::is_same_v<T, QVariant>)
                linha.*membro = v;
            else if constexpr (std::is_same_v<T, qint64>)
                linha.*membro = v.toLongLong();
            else if constexpr (std::is_same_v<T, QDate>)
                linha.*membro = v.toDate();
            else
                linha.*membro = v.toBool();
        },
        c.Campo);
}

template <class Linha>
QVariant ler(const Linha &linha, const ColunaDaLinha<Linha> &c)
{
    return std::visit(
        [&](auto membro) -> QVariant {
            using T = std::remove_cvref_t<decltype(linha.*membro)>;
            // The counterpart of escrever: an empty optional comes back as a null QVariant, so
            // reading a column and writing it back preserves the absence. A QVariant member is
            // returned as it is, without being wrapped again.
            if constexpr (std::is_same_v<T, std::optional<double>>)
                return linha.*membro ? QVariant(*(linha.*membro)) : QVariant();
            else if constexpr (std::is_same_v<T, QVariant>)
                return linha.*membro;
            else
                return QVariant::fromValue(linha.*membro);
        },
        c.Campo);
}

}

// Receivables use ICM and LF_SUBSTRB, payables ICMS and LF_SUBTRIB. The choice matters for the
// column name in the returned writes, not for the member reached.
QString ColunaICMSDoItem(bool receber) { return receber ? QStringLiteral("ICM") : QStringLiteral("ICMS"); }
QString ColunaSubstituicao(bool receber) { return receber ? QStringLiteral("LF_SUBSTRB") : QStringLiteral("LF_SUBTRIB"); }

void Aplicar(Item &item, const Escritas &escritas)
{
    // Writes are applied in order, so the last one for a member stands, even when an earlier one
    // used its other spelling. An unknown column throws midway and leaves the earlier writes in
    // place.
    for (const Escrita &e : escritas)
        escrever(item, coluna(colunasDoItem(), e.Coluna), e.Valor);
}

void Aplicar(Cabecalho &cabecalho, const Escritas &escritas)
{
    // The same order and failure rules hold for the header.
    for (const Escrita &e : escritas)
        escrever(cabecalho, coluna(colunasDoCabecalho(), e.Coluna), e.Valor);
}

// For a caller that applies writes one at a time; the column is looked up on each call.
void Aplicar(Item &item, const Escrita &e) { escrever(item, coluna(colunasDoItem(), e.Coluna), e.Valor); }
void Aplicar(Cabecalho &cabecalho, const Escrita &e) { escrever(cabecalho, coluna(colunasDoCabecalho(), e.Coluna), e.Valor); }

namespace {

// Lists the names that exist on one side, in table order, by dropping the spellings of the other
// side.
template <class Linha>
QStringList nomes(const std::vector<ColunaDaLinha<Linha>> &tabela, bool receber)
{
    const QString fora1 = receber ? QStringLiteral("ICMS") : QStringLiteral("ICM");
    const QString fora2 = receber ? QStringLiteral("LF_SUBTRIB") : QStringLiteral("LF_SUBSTRB");
    QStringList r;
    for (const ColunaDaLinha<Linha> &c : tabela) {
        const QString n = QString::fromUtf8(c.Nome);
        // The header's table has only the spelling ICM, which both sides use. Without the
        // exception for Cabecalho a payable header would lose its ICMS column. The LF_SUBSTRB pair
        // exists in both tables and is filtered for both.
        if (n != fora2 && (n != fora1 || std::is_same_v<Linha, Cabecalho>))
            r << n;
    }
    return r;
}

// The members in the order of nomes, so a reader can write a column by its position.
template <class Linha>
std::vector<const ColunaDaLinha<Linha> *> membros(const std::vector<ColunaDaLinha<Linha>> &tabela, bool receber)
{
    const QString fora1 = receber ? QStringLiteral("ICMS") : QStringLiteral("ICM");
    const QString fora2 = receber ? QStringLiteral("LF_SUBTRIB") : QStringLiteral("LF_SUBSTRB");
    std::vector<const ColunaDaLinha<Linha> *> r;
    for (const ColunaDaLinha<Linha> &c : tabela) {
        const QString n = QString::fromUtf8(c.Nome);
        // This condition must stay identical to the one in nomes. If they differed, positions
        // would shift and values would land in neighbouring members without an error.
        if (n != fora2 && (n != fora1 || std::is_same_v<Linha, Cabecalho>))
            r.push_back(&c);
    }
    return r;
}

}

void AplicarColuna(Item &item, bool receber, int indice, const QVariant &valor)
{
    // Both lists are built on the first call and hold pointers into the static table, so a row is
    // loaded without looking up names.
    static const auto pagar = membros(colunasDoItem(), false), receberLista = membros(colunasDoItem(), true);
    // The index is the position in ColunasDoItem for the same side; 0 is QTDE. An index outside
    // the list, including a negative one, which turns into a huge unsigned number, makes at()
    // throw instead of writing elsewhere.
    escrever(item, *(receber ? receberLista : pagar).at(std::size_t(indice)), valor);
}

void AplicarColuna(Cabecalho &cabecalho, bool receber, int indice, const QVariant &valor)
{
    static const auto pagar = membros(colunasDoCabecalho(), false), receberLista = membros(colunasDoCabecalho(), true);
    // Here the position refers to ColunasDoCabecalho, where 0 is NUMINT. An index taken from the
    // item list would hit an unrelated member.
    escrever(cabecalho, *(receber ? receberLista : pagar).at(std::size_t(indice)), valor);
}

// Asked for every item read: built once for each side.
QStringList ColunasDoItem(bool receber)
{
    static const QStringList pagar = nomes(colunasDoItem(), false), receberLista = nomes(colunasDoItem(), true);
    // The returned copy shares its data with the static list, so calling this per row costs
    // little, and a caller that changes its copy does not alter the list.
    return receber ? receberLista : pagar;
}

QStringList ColunasDoCabecalho(bool receber)
{
    // Built once per side like the item lists. The two differ only in the spelling of the
    // LF_SUBSTRB column.
    static const QStringList pagar = nomes(colunasDoCabecalho(), false), receberLista = nomes(colunasDoCabecalho(), true);
    return receber ? receberLista : pagar;
}

// Accepts either side's spelling and throws on an unknown name. The book corrections of the item
// calculation use it to read a column they know only by name. A null result means an empty
// optional or a null QVariant member.
QVariant Valor(const Item &item, const QString &nome) { return ler(item, coluna(colunasDoItem(), nome)); }
QVariant Valor(const Cabecalho &cabecalho, const QString &nome) { return ler(cabecalho, coluna(colunasDoCabecalho(), nome)); }

}
