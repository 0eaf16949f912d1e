/*
 * Checks ini files, form storage, the registry and the connection list by writing through one
 * object and reading back through another, or by looking at the raw text of the file. The fixture
 * points the settings root at a temporary folder before each test and resets it afterwards, so
 * tests do not see each other's values. Writers sit in an inner block, or are saved, synced or
 * flushed, before a second reader opens the same data; without that order a check could run before
 * the data is on disk.
 */
#include "platform/settings/FormStorage.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Registry.h"
#include "platform/settings/Storage.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty string, so checks that expect text in it fail. It
// is opened without the Text flag, which keeps the \r\n that the callers compare.
QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// ASSERT_TRUE needs a void function and leaves only this helper, so after a failed open the
// failure is recorded but the calling test goes on. The file is closed on return, before the
// caller reads it.
void gravarArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Every test keeps the registry and the connection file in a folder of its own.
class SettingsTest : public ::testing::Test {
protected:
    // The folder is a member, so it exists before SetUp and is destroyed after TearDown has moved
    // the root away from it.
    void SetUp() override { settings::setRootForTests(pasta.caminho()); }
    void TearDown() override { settings::setRootForTests({}); }
    testsupport::PastaTemporaria pasta;
};

TEST_F(SettingsTest, IniFileKeepsValuesExactlyAndFindsNamesWithoutCase)
{
    const QString caminho = pasta.caminho(QStringLiteral("a.ini"));
    // Mixes \r\n with \n and puts '=', ';' and a trailing space inside a value: only the first '='
    // separates, and the space before the line end belongs to the value.
    gravarArquivo(caminho, "; comment\r\n[Sec]\r\nKey=a=b;c, d \r\n\n[Other]\nX=1\n");
    settings::IniFile ini(caminho);
    EXPECT_EQ(ini.value(QStringLiteral("sec"), QStringLiteral("KEY")), QStringLiteral("a=b;c, d "));
    EXPECT_EQ(ini.value(QStringLiteral("OTHER"), QStringLiteral("x")), QStringLiteral("1"));
    // X exists only under Other, so a lookup must not stray into another section.
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Sec"), QStringLiteral("X")));

    // Neither name matches the file's case, yet the existing entry is the one changed: the
    // sections read back below keep their first spelling and order, with no added SEC.
    ini.setValue(QStringLiteral("SEC"), QStringLiteral("key"), QStringLiteral("two\nlines"));
    ASSERT_TRUE(ini.save());
    settings::IniFile relido(caminho);
    EXPECT_EQ(relido.sections(), (QStringList{QStringLiteral("Sec"), QStringLiteral("Other")}));
    // a line break inside a value would cut it on the next read
    EXPECT_EQ(relido.value(QStringLiteral("Sec"), QStringLiteral("Key")), QStringLiteral("two lines"));
}

TEST_F(SettingsTest, StringListsAreCountAndItemsAndACountThatLiesReadsOnlyWhatIsThere)
{
    const QString caminho = pasta.caminho(QStringLiteral("l.ini"));
    {
        settings::IniStorage s(caminho);
        // The empty middle item has to be written too, as "Item1=", or the items after it would
        // lose their positions.
        s.writeStringList(QStringLiteral("F\\Lista"), {QStringLiteral("a=1"), QString(), QStringLiteral("c")});
        s.writeStringList(QStringLiteral("F\\Curta"), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        s.writeStringList(QStringLiteral("F\\Curta"), {QStringLiteral("only")}); // old items go
    }
    // The storage has been destroyed by now without an explicit flush, so its text must already be
    // in the file.
    const QString texto = lerArquivo(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("[F\\Lista]\r\nCount=3\r\nItem0=a=1\r\nItem1=\r\nItem2=c\r\n"))) << texto.toStdString();
    // The other list also has an Item1, an empty one, so the check names the value "y" to single
    // out the leftover of the longer list.
    EXPECT_FALSE(texto.contains(QStringLiteral("Item1=y")));

    // This count still fits a 32-bit int, so it parses as a number; the read has to end at the
    // first missing item, here Item2.
    gravarArquivo(caminho, "[F\\Mentira]\nCount=2000000000\nItem0=a\nItem1=b\n");
    settings::IniStorage s(caminho);
    EXPECT_EQ(s.readStringList(QStringLiteral("F\\Mentira")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The default is returned when the list has no section in the file.
    EXPECT_EQ(s.readStringList(QStringLiteral("F\\Nada"), {QStringLiteral("d")}), QStringList{QStringLiteral("d")});
}

struct CasoBooleano {
    const char *texto;
    bool esperado;
};

// Deriving from the fixture gives each parameter its own SetUp and its own folder.
class BooleanoTest : public SettingsTest, public ::testing::WithParamInterface<CasoBooleano> {};

// The default passed is the opposite of the expected value: for "yes" it is false, so true can
// only come from the text.
TEST_P(BooleanoTest, ReadsTheClassicTexts)
{
    const QString caminho = pasta.caminho(QStringLiteral("b.ini"));
    gravarArquivo(caminho, QByteArray("[S]\nV=") + GetParam().texto + "\n");
    settings::IniStorage s(caminho);
    // the default shows through only for a text that is neither
    EXPECT_EQ(s.readBoolean(QStringLiteral("S\\V"), !GetParam().esperado), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Textos, BooleanoTest,
                         ::testing::Values(CasoBooleano{"TRUE", true}, CasoBooleano{"yes", true}, CasoBooleano{"Y", true},
                                           CasoBooleano{"FALSE", false}, CasoBooleano{"no", false},
                                           CasoBooleano{"N", false}));

TEST_F(SettingsTest, FormStorageKeepsStoredPropertiesUnderTheFormsSection)
{
    const QString caminho = pasta.caminho(QStringLiteral("f.ini"));
    QString texto = QStringLiteral("ana");
    int indice = 2;
    bool marcado = true;
    QStringList itens{QStringLiteral("a"), QStringLiteral("b")};
    // Binds the same local variables, standing for a form's controls, to whichever storage is
    // passed. It runs before save and before restore, since both work on the properties registered
    // so far.
    auto montar = [&](settings::FormStorage &f) {
        f.addText(QStringLiteral("edtNome.Text"), [&] { return texto; }, [&](const QString &v) { texto = v; });
        f.addInteger(QStringLiteral("cbx.ItemIndex"), [&] { return indice; }, [&](int v) { indice = v; });
        f.addBoolean(QStringLiteral("chk.Checked"), [&] { return marcado; }, [&](bool v) { marcado = v; });
        f.addStrings(QStringLiteral("cbx.Items"), [&] { return itens; }, [&](const QStringList &v) { itens = v; });
    };
    {
        settings::FormStorage f(std::make_shared<settings::IniStorage>(caminho), QStringLiteral("Janela"));
        montar(f);
        ASSERT_TRUE(f.save());
    }
    const QString arquivo = lerArquivo(caminho);
    // The dot of a property name becomes an underscore in the file, so edtNome.Text is stored as
    // edtNome_Text. The string list gets a subsection of its own for its count and items.
    EXPECT_TRUE(arquivo.contains(QStringLiteral("[Janela]\r\nedtNome_Text=ana\r\ncbx_ItemIndex=2\r\nchk_Checked=TRUE\r\n")))
        << arquivo.toStdString();
    EXPECT_TRUE(arquivo.contains(QStringLiteral("[Janela\\cbx_Items]\r\nCount=2\r\nItem0=a\r\nItem1=b\r\n")));

    // Every variable is moved away from its saved value, so the checks after restore pass only if
    // each setter was called.
    texto.clear();
    indice = -1;
    marcado = false;
    itens.clear();
    int restauracoes = 0;
    settings::FormStorage f(std::make_shared<settings::IniStorage>(caminho), QStringLiteral("Janela"));
    montar(f);
    // Counts calls to show that the hook fires once for the whole restore, not once per property.
    f.afterRestore = [&] { ++restauracoes; };
    f.restore();
    EXPECT_EQ(texto, QStringLiteral("ana"));
    EXPECT_EQ(indice, 2);
    EXPECT_TRUE(marcado);
    EXPECT_EQ(itens, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(restauracoes, 1);

    // a form with nothing stored keeps its values
    settings::FormStorage outra(std::make_shared<settings::IniStorage>(caminho), QStringLiteral("Outra"));
    texto = QStringLiteral("fica");
    outra.addText(QStringLiteral("edtNome.Text"), [&] { return texto; }, [&](const QString &v) { texto = v; });
    outra.restore();
    EXPECT_EQ(texto, QStringLiteral("fica"));
}

TEST_F(SettingsTest, RegistryLivesInTheRedirectedFolderAndTheProductKeyIsTheFilesRoot)
{
    const QString produto = settings::Registry::productKey();
    EXPECT_EQ(produto, QStringLiteral("Software\\QVR\\Tessela"));
    {
        settings::Registry r;
        EXPECT_EQ(r.location(), pasta.caminho(QStringLiteral("QVR/Tessela.ini")));
        // The keys above the product's exist before anything is written, while a subkey appears
        // only once it holds a value.
        EXPECT_TRUE(r.keyExists(QStringLiteral("Software")));
        EXPECT_TRUE(r.keyExists(QStringLiteral("Software\\QVR")));
        EXPECT_FALSE(r.keyExists(produto + QStringLiteral("\\Sub")));
        EXPECT_FALSE(r.valueExists(produto, QStringLiteral("ConexaoAutomatica")));
        ASSERT_TRUE(r.setValue(produto, QStringLiteral("ConexaoAutomatica"), true));
        ASSERT_TRUE(r.setValue(produto + QStringLiteral("\\Sub"), QStringLiteral("Texto"), QStringLiteral("a;b,c")));
        ASSERT_TRUE(r.sync());
    }
    settings::Registry r;
    EXPECT_TRUE(r.value(produto, QStringLiteral("ConexaoAutomatica")).toBool());
    EXPECT_TRUE(r.keyExists(produto + QStringLiteral("\\Sub")));
    // The path is written with '\\' and read with '/', so both must lead to the same key. The
    // value's ';' and ',' must come back inside one string.
    EXPECT_EQ(r.value(produto + QStringLiteral("/Sub"), QStringLiteral("Texto")).toString(), QStringLiteral("a;b,c"));

    // Paths given to this storage are relative to the key it is built with.
    settings::RegistryStorage s(produto + QStringLiteral("\\Sistema\\Banco"));
    s.writeStringList(QStringLiteral("Janela\\lst_Items"), {QStringLiteral("x, y"), QStringLiteral("z")});
    s.writeInteger(QStringLiteral("Janela\\Left"), 12);
    ASSERT_TRUE(s.flush());
    settings::RegistryStorage relida(produto + QStringLiteral("\\Sistema\\Banco"));
    EXPECT_EQ(relida.readStringList(QStringLiteral("Janela\\lst_Items")), (QStringList{QStringLiteral("x, y"), QStringLiteral("z")}));
    EXPECT_EQ(relida.readInteger(QStringLiteral("Janela\\Left")), 12);
    // deleting with an empty path never wipes the root
    relida.deletePath(QString());
    EXPECT_EQ(relida.readInteger(QStringLiteral("Janela\\Left")), 12);
}

TEST_F(SettingsTest, ConnectionSettingsFileFollowsTheRedirection)
{
    EXPECT_EQ(settings::connectionSettingsPath(), pasta.caminho(QStringLiteral("qvr.conexao.ini")));
    settings::setConnectionSettingsPath(pasta.caminho(QStringLiteral("outro.ini")));
    EXPECT_EQ(settings::connectionSettingsPath(), pasta.caminho(QStringLiteral("outro.ini")));
}

// The 31st registration pushes out Banco1, leaving Banco31 down to Banco2. Registering banco5 then
// matches Banco5 despite the case and replaces it, so the size stays 30, with banco5 first and
// Banco31 second.
TEST_F(SettingsTest, RegisterConnectionPutsTheNewestFirstReplacesByNameAndKeepsThirty)
{
    const QString arquivo = settings::connectionSettingsPath();
    for (int i = 1; i <= 31; ++i) {
        ASSERT_TRUE(settings::registerConnection(QStringLiteral("Banco%1").arg(i),
                                                 QStringLiteral("Provider=SQLite;Data Source=/srv/%1").arg(i)));
    }
    ASSERT_TRUE(settings::registerConnection(QStringLiteral("banco5"),
                                             QStringLiteral("Provider=SQLite;Data Source=/novo;User ID=ana;Password=segredo")));

    settings::FormStorage f(std::make_shared<settings::IniStorage>(arquivo), QStringLiteral("ConexaoADO"));
    const QStringList bancos = f.readStrings(QStringLiteral("Bancos.Strings"));
    ASSERT_EQ(bancos.size(), 30);
    // The user name is kept in the stored connection, but the password is dropped.
    EXPECT_EQ(bancos.first(), QStringLiteral("banco5=Provider=SQLite;Data Source=/novo;User ID=ana"));
    EXPECT_EQ(bancos[1], QStringLiteral("Banco31=Provider=SQLite;Data Source=/srv/31"));
    EXPECT_FALSE(bancos.contains(QStringLiteral("Banco5=Provider=SQLite;Data Source=/srv/5")));
    EXPECT_FALSE(bancos.contains(QStringLiteral("Banco1=Provider=SQLite;Data Source=/srv/1"))); // the oldest went
    EXPECT_EQ(f.readStrings(QStringLiteral("cbxBanco.Items")).first(), QStringLiteral("banco5"));
    // Index 0 selects the newest name, the first of the combo's items.
    EXPECT_EQ(f.readInteger(QStringLiteral("cbxBanco.ItemIndex"), -1), 0);
    EXPECT_EQ(f.readStrings(QStringLiteral("InfoPastaExe.Strings")),
              QStringList{QStringLiteral("DatabaseConnect=Provider=SQLite;Data Source=/novo;User ID=ana")});
    // Searches the whole file, because the connection is stored in more than one place.
    EXPECT_FALSE(lerArquivo(arquivo).contains(QStringLiteral("segredo")));
}

}
