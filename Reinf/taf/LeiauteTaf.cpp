/*
 * Holds the record layouts as tables and turns rows of data into lines by them. Each table entry
 * ties a field number to a source, and kRegistros joins the tables to their names, field counts
 * and file order. FontesLidas splits the sources once; EscritorTaf::Registro then reads them from
 * the row passed in or from the sets given through DefinirConjunto, converts them with TextoTaf
 * and passes the line to Campos. Campos notes separators found in the values and hands the line to
 * the SPED writer. A set must be defined before the first record that draws on it.
 */
#include "Reinf/taf/LeiauteTaf.h"

#include "platform/db/Error.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace reinf::taf {

namespace {

using A = Aparo;

// Every field not listed is empty.
const CampoTaf kT001[] = {
    {"T001", 1, "T001.Filial"},         {"T001", 2, "T001.Email"},        {"T001", 4, "T001.CRT"},
    {"T001", 5, "T001.Matriz"},         {"T001", 6, "T001.Nome"},         {"T001", 7, "T001.ANP"},
    {"T001", 9, "=0"},                  {"T001", 10, "=99"},              {"T001", 11, "=0"},
    {"T001", 12, "Contador.nomecad"},   {"T001", 13, "Contador.CPF"},     {"T001", 14, "Contador.telefone"},
    {"T001", 15, "Contador.celular"},   {"T001", 18, "T001.IND_DESONERACAO"}, {"T001", 19, "=0"},
    {"T001", 20, "T001.MesIni"},        {"T001", 21, "T001.MesFim"},      {"T001", 22, "=2"},
    {"T001", 23, "=2"},                 {"T001", 24, "=0"},               {"T001", 25, "Contato.email"},
    {"T001", 26, "Contato.nomecad"},    {"T001", 27, "Contato.CPF"},      {"T001", 28, "Contato.DDD"},
    {"T001", 29, "Contato.Telefone", A::Esquerda}, {"T001", 30, "Contato.DDDCelular"}, {"T001", 31, "Contato.Celular", A::Esquerda},
};
const CampoTaf kT001AN[] = {
    {"T001AN", 1, "SoftwareHouse.CNPJ"}, {"T001AN", 2, "SoftwareHouse.RazaoSocial"}, {"T001AN", 3, "SoftwareHouse.Contato"},
    {"T001AN", 4, "SoftwareHouse.Telefone"}, {"T001AN", 5, "SoftwareHouse.Email"},
};
// Fields 3 and 4 come from Contador, the other non-constant ones from Contabilidade. Constants are
// copied as text, so =01 is written 01 with its zero.
const CampoTaf kT002[] = {
    {"T002", 1, "Contabilidade.Tipo"},     {"T002", 2, "Contabilidade.nomecad"}, {"T002", 3, "Contador.CPF"},
    {"T002", 4, "Contador.CRC"},           {"T002", 5, "Contabilidade.CNPJ"},    {"T002", 6, "Contabilidade.cep"},
    {"T002", 7, "=33"},                    {"T002", 8, "Contabilidade.endereco"}, {"T002", 9, "Contabilidade.numero"},
    {"T002", 10, "Contabilidade.complemento"}, {"T002", 11, "=01"},           {"T002", 12, "Contabilidade.bairro"},
    {"T002", 13, "Contabilidade.DDD"},     {"T002", 14, "Contabilidade.telefone"}, {"T002", 17, "Contabilidade.email"},
    {"T002", 18, "Contabilidade.estado"},  {"T002", 19, "Contabilidade.CódigoIBGE"}, {"T002", 20, "=900"},
};
// Names without a prefix are read from the row given to Registro. Numcad and Numero lose leading
// blanks, Complemento trailing ones: a Numcad of three blanks and 123 is written 123. FontesLidas
// decodes the names as UTF-8, so accented ones depend on this source being compiled with that
// encoding.
const CampoTaf kT003[] = {
    {"T003", 1, "Numcad", A::Esquerda}, {"T003", 2, "NOMECAD"},   {"T003", 3, "Código"},      {"T003", 4, "CNPJ"},
    {"T003", 5, "CPF"},                 {"T003", 6, "IE"},        {"T003", 7, "CódigoIBGE"},  {"T003", 8, "Suframa"},
    {"T003", 10, "Endereco"},           {"T003", 11, "Numero", A::Esquerda}, {"T003", 12, "Complemento", A::Direita},
    {"T003", 14, "Bairro"},             {"T003", 15, "ESTADO"},   {"T003", 16, "CEP"},        {"T003", 17, "DDDFone"},
    {"T003", 18, "Fone"},               {"T003", 21, "EMAIL"},    {"T003", 22, "DATAINC"},    {"T003", 23, "TipoPessoa"},
    {"T003", 25, "Instalação2ANP"},     {"T003", 26, "CódigoANPAtividadeEcon"}, {"T003", 36, "InscriçãoMunicipal"},
    {"T003", 37, "TipoSimplesNacional"}, {"T003", 40, "OptanteCPRB"}, {"T003", 43, "eAssociacaoEsportiva"},
};
const CampoTaf kT005[] = {{"T005", 1, "codigo"}, {"T005", 2, "Descricao"}};
const CampoTaf kT007[] = {
    {"T007", 1, "numref"},         {"T007", 2, "ident"},      {"T007", 3, "Códigogtin"},     {"T007", 4, "unidade"},
    {"T007", 5, "TipoItemEFD"},    {"T007", 6, "codipi"},     {"T007", 7, "Códigoextipi"},   {"T007", 8, "GêneroItemEFD"},
    {"T007", 9, "ItemListaServiço"}, {"T007", 13, "Origem"},  {"T007", 14, "DATAINC"},       {"T007", 15, "AliqICMS"},
    {"T007", 16, "=1"},            {"T007", 17, "AliqIPI"},   {"T007", 18, "REDICMS"},       {"T007", 27, "CEST"},
};
const CampoTaf kT009[] = {{"T009", 1, "COD_NAT"}, {"T009", 2, "DESCR_NAT"}};
const CampoTaf kT001AK[] = {{"T001AK", 1, "CODOBS"}, {"T001AK", 2, "DESCOBS"}};

const CampoTaf kT013[] = {
    {"T013", 1, "IND_OPER"},   {"T013", 2, "Tipo_Doc"},  {"T013", 3, "IND_EMIT"},  {"T013", 4, "COD_PART"},  {"T013", 5, "COD_SIT"},
    {"T013", 6, "SER"},        {"T013", 8, "NUM_DOC"},   {"T013", 9, "DT_DOC"},    {"T013", 10, "CHV_NFE"},   {"T013", 11, "VL_DOC"},
    {"T013", 12, "IND_PGTO"},  {"T013", 13, "Desconto"}, {"T013", 14, "COD_MOD"},  {"T013", 17, "TOTITENS"},  {"T013", 18, "DT_E_S"},
    {"T013", 22, "=1"},        {"T013", 24, "IND_FRT"},  {"T013", 25, "SEGURO"},   {"T013", 26, "OUTRAS"},    {"T013", 27, "FRETE"},
    {"T013", 29, "Abatimento"}, {"T013", 39, "BaseImpostoImportação"}, {"T013", 40, "ImpostoImportação"},
    {"T013", 41, "DespesasAduaneiras"}, {"T013", 42, "IOFImportação"}, {"T013", 43, "Qtdetrp"}, {"T013", 44, "ESPECIE"},
    {"T013", 45, "MARCA"},     {"T013", 46, "NUMERO"},   {"T013", 47, "PESOLIQ"},  {"T013", 48, "PESOBRT"},   {"T013", 51, "PEDCLI"},
    {"T013", 52, "Codobs"},    {"T013", 54, "DataCancelamento"}, {"T013", 56, "DataProtocolo"}, {"T013", 58, "Protocolo"},
    {"T013", 60, "CidadeLocalDaPrestação"}, {"T013", 66, "MODAL"}, {"T013", 67, "CidadeOrigem"}, {"T013", 68, "CidadeDestino"},
    {"T013", 69, "EstadoOrigem"}, {"T013", 70, "=1"},
};
// One column may feed two fields: QTDE goes to 10 and 17, VALORUNI to 16 and 30. The record has 43
// fields and the last one listed is 42, so its line ends with an empty field.
const CampoTaf kT015[] = {
    {"T015", 1, "ITEM"},       {"T015", 2, "NUMREF"},    {"T015", 3, "COMPLEMENTO", A::Ambos}, {"T015", 4, "VALOR"},
    {"T015", 5, "VL_DESC"},    {"T015", 6, "NAT_BC_CRED"}, {"T015", 7, "=0"},      {"T015", 10, "QTDE"},      {"T015", 11, "UNIDADE"},
    {"T015", 12, "CODFIS"},    {"T015", 14, "IndicadorApuraçãoIPI"}, {"T015", 15, "EnquadramentoIPI"}, {"T015", 16, "VALORUNI"},
    {"T015", 17, "QTDE"},      {"T015", 19, "IND_NAT_REC"}, {"T015", 22, "BASESTRIB"}, {"T015", 23, "ICMSSTINC"}, {"T015", 27, "Origem"},
    {"T015", 28, "IND_MOV"},   {"T015", 29, "=1"},       {"T015", 30, "VALORUNI"}, {"T015", 31, "ItemListaServiço"}, {"T015", 32, "CSOSN"},
    {"T015", 39, "CTISS"},     {"T015", 42, "COD_SER_REINF"},
};
// Fields 23 to 29 carry a written zero, which differs from leaving them out: an unlisted field
// such as 7 comes out empty.
const CampoTaf kT015AE[] = {
    {"T015AE", 1, "COD_TRIB"}, {"T015AE", 2, "CST"},     {"T015AE", 3, "MODBC"},   {"T015AE", 4, "MVA"},      {"T015AE", 5, "PERC_RED_BC"},
    {"T015AE", 6, "BASE"},     {"T015AE", 8, "BASE_NT"}, {"T015AE", 9, "ALIQUOTA"}, {"T015AE", 11, "VALOR"},   {"T015AE", 14, "VLR_ISENTO"},
    {"T015AE", 15, "VLR_OUTROS"}, {"T015AE", 18, "VL_ICMS_UF"}, {"T015AE", 21, "VL_SCRED"}, {"T015AE", 23, "=0"}, {"T015AE", 24, "=0"},
    {"T015AE", 25, "=0"},      {"T015AE", 26, "=0"},     {"T015AE", 27, "=0"},     {"T015AE", 28, "=0"},      {"T015AE", 29, "=0"},
};

const CampoTaf kT082[] = {
    {"T082", 1, "DT_INI"},      {"T082", 2, "DT_FIN"},  {"T082", 3, "VL_REC_TOT_EST"}, {"T082", 4, "COD_ATIV_ECON"},
    {"T082", 5, "VL_REC_ATIV_ESTAB"}, {"T082", 6, "VL_EXC"}, {"T082", 7, "VL_BC_CONT"}, {"T082", 8, "ALIQ_CONT"},
    {"T082", 9, "VL_CONT_APU"}, {"T082", 11, "INFO_COMPL"}, {"T082", 12, "VLRSUSPCPRB"},
};
const CampoTaf kT082AB[] = {{"T082AB", 1, "NUM_PROC"}, {"T082AB", 2, "IND_PROC"}, {"T082AB", 3, "CODSUSP"}, {"T082AB", 4, "VLRCPRBSUSP"}};
const CampoTaf kT082AC[] = {
    {"T082AC", 1, "TPAJUSTE"}, {"T082AC", 2, "CODAJUSTE"}, {"T082AC", 3, "VLRAJUSTE"}, {"T082AC", 4, "DESCAJUSTE"}, {"T082AC", 5, "DTAJUSTE"},
};

struct Registro {
    const char *nome;
    // May exceed the entries in the table, as in T005 with 3 fields and 2 sources. It must not be
    // below the highest field number in leiaute, because EscritorTaf::Registro uses that number
    // less one as an index into a list of this size.
    int campos;
    std::span<const CampoTaf> leiaute;
};
// In file order.
const Registro kRegistros[] = {
    {"T001", 31, kT001},  {"T001AN", 5, kT001AN}, {"T002", 20, kT002}, {"T003", 43, kT003}, {"T005", 3, kT005},
    {"T007", 27, kT007},  {"T009", 5, kT009},     {"T001AK", 2, kT001AK}, {"T013", 70, kT013}, {"T015", 43, kT015},
    {"T015AE", 29, kT015AE},   {"T082", 12, kT082},    {"T082AB", 4, kT082AB}, {"T082AC", 5, kT082AC},
};

// Matches the exact name, letter case included. Null means unknown, which LeiauteTaf turns into an
// empty span and CamposTaf into 0.
const Registro *Buscar(const QString &nome)
{
    for (const Registro &r : kRegistros)
        if (nome == QLatin1StringView(r.nome))
            return &r;
    return nullptr;
}

// Moves the two ends inward and cuts once; blanks inside the text stay. With Ambos, two blanks, ab
// and one blank give i = 2 and f = 4, hence ab. For a text of blanks only, i reaches f, the second
// loop stops at once and the result is empty.
QString Aparar(const QString &t, Aparo a)
{
    qsizetype i = 0, f = t.size();
    if (a == A::Esquerda || a == A::Ambos)
        while (i < f && t.at(i).isSpace())
            ++i;
    if (a == A::Direita || a == A::Ambos)
        while (f > i && t.at(f - 1).isSpace())
            --f;
    return t.mid(i, f - i);
}

}

std::span<const CampoTaf> LeiauteTaf(const QString &registro)
{
    const Registro *r = Buscar(registro);
    return r ? r->leiaute : std::span<const CampoTaf>{};
}

int CamposTaf(const QString &registro)
{
    const Registro *r = Buscar(registro);
    return r ? r->campos : 0;
}

const QStringList &RegistrosTaf()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QStringList nomes = [] {
        QStringList l;
        for (const Registro &r : kRegistros)
            l << QString::fromLatin1(r.nome);
        return l;
    }();
    return nomes;
}

QString TextoTaf(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    // Whole numbers skip the decimal formatting, so 12 is written 12. Types not named here take
    // QVariant's own text: a bool gives true or false, a QDate gives 2024-03-05.
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fiscal::sped::Numero(valor.toDouble(), 6);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(valor.toLongLong());
    default:
        return valor.toString();
    }
}

EscritorTaf::EscritorTaf() : escritor_({QStringLiteral("T")}, {})
{
    // the name counts as a field for the SPED writer's check
    escritor_.DefinirContagemDeCampos([](const QString &r) {
        // T001 with its 31 fields answers 32. A name without a layout answers -1 instead of 1, so
        // it is not mistaken for a record made of its name alone.
        const int n = CamposTaf(r);
        return n > 0 ? n + 1 : -1;
    });
}

namespace {

// A layout's sources read once: a constant, a column of the line or of another row of the run.
struct FonteLida {
    int campo;
    // When true, coluna holds the literal text to write and conjunto stays empty. When false, an
    // empty conjunto means the row passed to Registro.
    bool constante;
    QString conjunto, coluna;
    Aparo aparo;
};

const std::vector<FonteLida> &FontesLidas(const QString &registro)
{
    // Parsed on the first call and shared between writers, so records written in a loop do not
    // split the same strings again. The tables are constant, so the parsed form cannot go stale.
    static const std::map<QString, std::vector<FonteLida>> lidas = [] {
        std::map<QString, std::vector<FonteLida>> m;
        for (const QString &r : RegistrosTaf()) {
            std::vector<FonteLida> &l = m[r];
            for (const CampoTaf &c : LeiauteTaf(r)) {
                const QString f = QString::fromUtf8(c.fonte);
                // The equals sign is tested first, so a dot inside a constant is not taken for a
                // set. =99 gives the constant 99, Contador.nomecad gives set Contador and column
                // nomecad, Numcad gives no set and column Numcad.
                FonteLida x{c.campo, f.startsWith(u'='), {}, {}, c.aparo};
                if (x.constante)
                    x.coluna = f.mid(1);
                else if (const qsizetype ponto = f.indexOf(u'.'); ponto > 0) {
                    x.conjunto = f.left(ponto);
                    x.coluna = f.mid(ponto + 1);
                } else
                    x.coluna = f;
                l.push_back(std::move(x));
            }
        }
        return m;
    }();
    // Static, so that an unknown record can be answered with a reference too.
    static const std::vector<FonteLida> nenhuma;
    const auto i = lidas.find(registro);
    return i == lidas.end() ? nenhuma : i->second;
}

}

// The numbers in comoEsta count from 1 like the layout's: {1} for T003 keeps the leading blanks of
// Numcad. An unknown record raises before a line is added.
void EscritorTaf::Registro(const QString &registro, const LinhaTaf &linha, std::initializer_list<int> comoEsta)
{
    const int n = CamposTaf(registro);
    if (n == 0)
        throw db::Error(QStringLiteral("Registro %1 sem leiaute").arg(registro));
    // Starts with every field empty, so those the layout does not list stay empty and the line
    // still has its full count.
    QStringList campos(n);
    for (const FonteLida &f : FontesLidas(registro)) {
        if (f.constante) {
            campos[f.campo - 1] = f.coluna;
            continue;
        }
        // A set not defined, or a column the row lacks, gives an invalid QVariant, which TextoTaf
        // turns into an empty field without an error. Set names must match in letter case, column
        // names need not.
        const QVariant v = f.conjunto.isEmpty() ? linha.Valor(f.coluna) : conjuntos_.value(f.conjunto).Valor(f.coluna);
        const bool aparar = f.aparo != Aparo::Nenhum && std::find(comoEsta.begin(), comoEsta.end(), f.campo) == comoEsta.end();
        campos[f.campo - 1] = aparar ? Aparar(TextoTaf(v), f.aparo) : TextoTaf(v);
    }
    Campos(registro, std::move(campos));
}

// Registro ends here as well, so lines built from a layout and lines given field by field both
// have their separators noted.
void EscritorTaf::Campos(const QString &registro, QStringList campos)
{
    // Keeps the value as it was before the writer changes it, one entry per field however many
    // bars it holds: A|B|C in field 2 of T003 gives a single entry with T003, 2 and A|B|C.
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (campos.at(i).contains(u'|'))
            trocas_.push_back({registro, int(i + 1), campos.at(i)});
    escritor_.Registro(registro, campos);
}

}
