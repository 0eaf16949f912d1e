// The readable dictionary source and the schema describe the same tables and columns.
#include "database/BancoDeTeste.h"

#include "Repositorio/core/Dicionario.h"
#include "platform/db/Catalog.h"
#include "platform/db/tsql/Functions.h"

#include <gtest/gtest.h>

namespace {

// With the variable unset the path starts at /data, so the tests need TESSELA_SOURCE_DIR to point
// at the source tree.
QString fonteDoDicionario()
{
    return qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/data/dicionario/QVR_Tessela.dic.txt");
}

// Why a dictionary field does not fit its column, or empty when it does.
QString incompatibilidade(const TInfoCampoDicionario &campo, const db::ColumnInfo &coluna)
{
    using T = db::ColumnType;
    const auto texto = [&] {
        return coluna.type == T::VarChar || coluna.type == T::VarWChar || coluna.type == T::Char || coluna.type == T::WChar;
    };
    // The column may be wider than the field but not narrower: a field of 9 digits with 2 decimals
    // fits a numeric(10,2), not a numeric(10,1).
    const auto numero = [&](int precisao, int escala) {
        return coluna.type == T::Numeric && coluna.precision >= precisao && coluna.scale >= escala;
    };
    bool ok = false;
    // A type letter without a case leaves ok false, so it is reported as incompatible instead of
    // being passed over.
    switch (campo.Tipo) {
    case 'C': case 'c': case 'L': ok = texto() && coluna.definedSize >= campo.Tamanho; break;
    // Up to nine digits without decimals also fit an integer column, since 999999999 is below the
    // 32-bit limit of 2147483647; with ten digits a value could exceed it, so a numeric column is
    // required.
    case 'N':
        ok = (campo.Decimais == 0 && campo.Tamanho <= 9) ? (coluna.type == T::Integer || numero(campo.Tamanho, 0))
                                                         : numero(campo.Tamanho, campo.Decimais);
        break;
    case 'F': ok = numero(campo.Tamanho, campo.Decimais); break;
    case 'D': case 'H': ok = coluna.type == T::DateTime; break;
    case 'I': ok = coluna.type == T::Currency; break;
    case 'M': ok = coluna.type == T::LongVarChar || coluna.type == T::LongVarWChar; break;
    case 'B': ok = coluna.type == T::LongVarBinary; break;
    // An integer column that is not an identity is refused here, although its type matches.
    case 'S': ok = coluna.type == T::Integer && coluna.identity; break;
    default: break;
    }
    if (ok)
        return {};
    // The first arg fills %1 and %2 together; the chained ones fill the lowest marker left, so
    // size, decimals and declared type must stay in this order.
    return QStringLiteral("%1 %2(%3,%4) contra a coluna %5")
        .arg(campo.Nome, QString(QChar::fromLatin1(campo.Tipo ? campo.Tipo : '?')))
        .arg(campo.Tamanho).arg(campo.Decimais).arg(coluna.declaredType);
}

// The dictionary is built once for the suite in pasta_, while banco_ is an ordinary member, so
// each test gets its own database.
class DicionarioEEsquema : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta_ = new testsupport::PastaTemporaria;
        const QString arquivo = pasta_->caminho(QStringLiteral("QVR_Tessela.DicD"));
        // The text source is turned into a dictionary file in the temporary folder. The file has
        // to be written and set as the current one before CarregarDicionario reads it.
        GravarArquivoDoDicionario(arquivo, LerFonteDoDicionario(fonteDoDicionario()));
        FinalizarDicionario();
        DefinirArquivoDoDicionario(arquivo);
        CarregarDicionario();
    }
    static void TearDownTestSuite()
    {
        // The dictionary is closed before the folder that holds its file is deleted.
        FinalizarDicionario();
        delete pasta_;
    }

    // The catalogue's columns of a table, from whichever database has it.
    std::optional<std::vector<db::ColumnInfo>> colunasDe(const QString &tabela)
    {
        // The company connection's catalogue reads both databases. The company is asked first, so
        // a table present in both would be checked there.
        db::Catalog catalogo = banco_.empresa().catalog();
        for (const QString &bd : {testdb::kEmpresa, testdb::kGeral})
            if (catalogo.findTable(tabela, bd))
                return catalogo.columns(tabela, bd);
        return std::nullopt;
    }

    static testsupport::PastaTemporaria *pasta_;
    testdb::BancoDeTeste banco_;
};
testsupport::PastaTemporaria *DicionarioEEsquema::pasta_ = nullptr;

TEST_F(DicionarioEEsquema, CadaTabelaECampoDoDicionarioExisteComTipoCompativel)
{
    const auto &tabelas = TabelasDoDicionario();
    const auto &campos = CamposDoDicionario();
    // The list ends with a nameless entry, so a size of 1 would mean no tables and a loop that
    // checks nothing.
    ASSERT_GT(tabelas.size(), 1u);
    QStringList falhas;
    for (const TInfoTabelaDicionario &t : tabelas) {
        if (t.Nome.isNull())
            break;
        const auto colunas = colunasDe(t.Nome);
        if (!colunas) {
            falhas << QStringLiteral("tabela %1 não existe").arg(t.Nome);
            continue;
        }
        // The fields of all tables sit in one array: a table's run starts at PrimeiroCampo and
        // ends at the first nameless entry.
        for (size_t i = size_t(t.PrimeiroCampo); !campos[i].Nome.isNull(); ++i) {
            const TInfoCampoDicionario &campo = campos[i];
            // Names are compared folded first, so that a column differing just in spelling is
            // found and reported as such by the last branch, not as missing.
            const auto coluna = std::find_if(colunas->begin(), colunas->end(), [&](const db::ColumnInfo &c) {
                return db::tsql::fold(c.name) == db::tsql::fold(campo.Nome);
            });
            if (coluna == colunas->end())
                falhas << QStringLiteral("%1.%2 não existe").arg(t.Nome, campo.Nome);
            else if (const QString erro = incompatibilidade(campo, *coluna); !erro.isEmpty())
                falhas << t.Nome + QLatin1Char('.') + erro;
            else if (coluna->name != campo.Nome)
                falhas << QStringLiteral("%1.%2 está escrita %3 no esquema").arg(t.Nome, campo.Nome, coluna->name);
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

// The opposite direction of the test above: it starts from the schema, so it finds tables and
// columns that were added there without a dictionary entry.
TEST_F(DicionarioEEsquema, CadaColunaDoEsquemaEstaNoDicionario)
{
    db::Catalog catalogo = banco_.empresa().catalog();
    QStringList falhas;
    int tabelas = 0;
    for (const QString &bd : {testdb::kEmpresa, testdb::kGeral}) {
        for (const QString &tabela : catalogo.tables(bd)) {
            // SQLite keeps its own bookkeeping tables under this prefix, such as sqlite_sequence.
            if (tabela.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
                continue;
            ++tabelas;
            const TInfoTabelaDicionario *info = ObterInfoTabela(tabela);
            if (!info) {
                falhas << QStringLiteral("tabela %1 (%2) fora do dicionário").arg(tabela, bd);
                continue;
            }
            for (const db::ColumnInfo &c : catalogo.columns(tabela, bd))
                if (!ObterInfoCampoDaTabela(c.name, info))
                    falhas << QStringLiteral("%1.%2 fora do dicionário").arg(tabela, c.name);
        }
    }
    // Without a minimum, an empty catalogue would give no failures and pass.
    EXPECT_GE(tabelas, 15);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DicionarioEEsquema, ContagensDaFonteConferemComOConteudo)
{
    // The fourth line of the source holds three counts separated by commas, in the order tables,
    // fields, indexes. The size check makes linhas[3] valid.
    const QStringList linhas = LerFonteDoDicionario(fonteDoDicionario()).split(QStringLiteral("\r\n"));
    ASSERT_GT(linhas.size(), 4);
    const QStringList contagens = linhas[3].split(QLatin1Char(','));
    ASSERT_EQ(contagens.size(), 3);
    int tabelas = 0, campos = 0, indices = 0;
    // Nameless entries are skipped, not taken as the end: the field array has one after each
    // table's run.
    for (const TInfoTabelaDicionario &t : TabelasDoDicionario())
        tabelas += t.Nome.isNull() ? 0 : 1;
    for (const TInfoCampoDicionario &c : CamposDoDicionario())
        campos += c.Nome.isNull() ? 0 : 1;
    for (const TInfoIndiceDicionario &i : IndicesDoDicionario())
        indices += i.Nome.isNull() ? 0 : 1;
    EXPECT_EQ(contagens[0].toInt(), tabelas);
    EXPECT_EQ(contagens[1].toInt(), campos);
    EXPECT_EQ(contagens[2].toInt(), indices);
}

}
