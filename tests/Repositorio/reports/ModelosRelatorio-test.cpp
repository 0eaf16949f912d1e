/*
 * Exercises the report models on two sides: those kept as rows of the Relatório table and those
 * kept as XML files. The database tests write through TModelosDeRelatorio, read back through the
 * same class or plain SQL, and then cover the saved choice of model and the rights of operator
 * groups. They share the connected ModuloDados, so each inserts the rows and parameters it depends
 * on before checking. The file tests need no fixture: they resolve a model name to a path, load it
 * into a report and inspect what the report then holds.
 */
#include "Repositorio/reports/ModelosRelatorio.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Excecoes.h"

#include "platform/db/Connection.h"
#include "platform/os/SystemUser.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// Adds nothing to its base; it only gives the tests that need the database a suite name of their
// own, apart from the plain TEST cases further down.
class Modelos : public ModuloConectado {};

TEST_F(Modelos, GravaLeSubstituiEExclui)
{
    TModelosDeRelatorio modelos;
    modelos.Abrir(QStringLiteral("RelatorioVendas"));
    // The explicit length matters: the literal holds a zero byte, and a constructor that measured
    // the string would stop there. With the 0xff byte, which is never valid in UTF-8, it shows
    // that a model is stored as raw bytes and not as text.
    const QByteArray bytes("<TesselaReport version=\"1\">\0\xff</TesselaReport>", 44);
    modelos.Gravar(QStringLiteral("Padrão"), bytes);
    modelos.Gravar(QStringLiteral("Carta"), QByteArray("linha 1\nlinha 2"), TipoModeloFTO);
    // Another report's model of the same name stays apart; the class name's rows are listed.
    TModelosDeRelatorio outro;
    // One object is opened on several identifiers in turn; each Gravar goes to the identifier
    // opened last.
    outro.Abrir(QStringLiteral("TRelatorioVendas"));
    outro.Gravar(QStringLiteral("Da classe"), QByteArray("c"));
    outro.Abrir(QStringLiteral("RelatorioCompras"));
    outro.Gravar(QStringLiteral("Padrão"), QByteArray("outro"));

    modelos.Abrir(QStringLiteral("RelatorioVendas"));
    // Three names from two identifiers: Carta and Padrão were saved under RelatorioVendas, Da
    // classe under TRelatorioVendas. The Padrão of RelatorioCompras adds no second entry.
    EXPECT_EQ(modelos.Nomes(), (QStringList{"Carta", "Da classe", "Padrão"}));
    EXPECT_EQ(modelos.Modelo(QStringLiteral("Padrão")), bytes);
    EXPECT_EQ(modelos.Tipo(QStringLiteral("Carta")), TipoModeloFTO);
    ASSERT_TRUE(modelos.Localizar(QStringLiteral("Carta")));
    EXPECT_EQ(modelos.qryRelatorios.fieldByName(QStringLiteral("dTipo")).asString(), TipoModeloFTO);
    ASSERT_TRUE(modelos.Localizar(QStringLiteral("Padrão")));
    // Padrão was saved without a type, and the column stays null instead of receiving a default.
    EXPECT_TRUE(modelos.qryRelatorios.fieldByName(QStringLiteral("dTipo")).isNull());

    modelos.Gravar(QStringLiteral("Padrão"), QByteArray("novo"));
    EXPECT_EQ(modelos.Modelo(QStringLiteral("Padrão")), QByteArray("novo"));
    modelos.Excluir(QStringLiteral("Padrão"));
    EXPECT_FALSE(modelos.Localizar(QStringLiteral("Padrão")));
    try {
        modelos.Modelo(QStringLiteral("Padrão"));
        // Reached only if nothing was thrown; without it the test would pass when a missing model
        // is silently accepted.
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Modelo 'Padrão' não foi encontrado"));
    }
    // The deletion above went by name within one report, so the model of the same name in
    // RelatorioCompras must still have its own bytes.
    outro.Abrir(QStringLiteral("RelatorioCompras"));
    EXPECT_EQ(outro.Modelo(QStringLiteral("Padrão")), QByteArray("outro"));
}

// The rows kept under the class's name ("T" + identifier) are the report's own: saving over
// one replaces it; deleting one removes that row only.
TEST_F(Modelos, ModeloGuardadoSobONomeDaClasseNaoSeDuplica)
{
    // Counts by Nome alone, across all identifiers, so a duplicate shows whichever of the report's
    // two names it was stored under.
    auto linhas = [](const char *nome) {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM [Relatório] WHERE Nome = :Nome"));
        q.paramByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(nome));
        q.open();
        return q.fieldByName(QStringLiteral("N")).asInteger();
    };
    TModelosDeRelatorio classe;
    classe.Abrir(QStringLiteral("TRelatorioVendas"));
    classe.Gravar(QStringLiteral("Padrão"), QByteArray("da classe"));

    TModelosDeRelatorio modelos;
    modelos.Abrir(QStringLiteral("RelatorioVendas"));
    modelos.Gravar(QStringLiteral("Padrão"), QByteArray("novo"));
    EXPECT_EQ(modelos.Nomes(), QStringList{"Padrão"});
    // Saved once as TRelatorioVendas and once as RelatorioVendas, yet one row remains: the second
    // save replaced the first instead of inserting beside it.
    EXPECT_EQ(linhas("Padrão"), 1);
    EXPECT_EQ(modelos.Modelo(QStringLiteral("Padrão")), QByteArray("novo"));
    classe.Abrir(QStringLiteral("TRelatorioVendas"));
    EXPECT_EQ(classe.Modelo(QStringLiteral("Padrão")), QByteArray("novo"));

    // Two models of one name, under each of the report's names: deleting the one found leaves
    // the other, which is found next.
    ModuloDados->ExecutarSQL(QStringLiteral("INSERT INTO [Relatório] (Identificador, Nome, Modelo, Tipo) "
                                            "VALUES ('RelatorioVendas', 'Padrão', NULL, 'Fas')"));
    modelos.Abrir(QStringLiteral("RelatorioVendas"));
    ASSERT_TRUE(modelos.Localizar(QStringLiteral("Padrão")));
    // Which of the two rows is found first is left open; the test remembers its identifier and
    // later requires only that the other one turns up.
    const QString primeiro = modelos.qryRelatorios.fieldByName(QStringLiteral("Identificador")).asString();
    modelos.Excluir(QStringLiteral("Padrão"));
    EXPECT_EQ(linhas("Padrão"), 1);
    ASSERT_TRUE(modelos.Localizar(QStringLiteral("Padrão")));
    EXPECT_NE(modelos.qryRelatorios.fieldByName(QStringLiteral("Identificador")).asString(), primeiro);
    modelos.Excluir(QStringLiteral("Padrão"));
    EXPECT_FALSE(modelos.Localizar(QStringLiteral("Padrão")));
    EXPECT_EQ(linhas("Padrão"), 0);
}

TEST_F(Modelos, EscolhaPorRelatorioOuPorOperador)
{
    const QString id = QStringLiteral("RelatorioVendas");
    EXPECT_EQ(ChaveDaEscolhaDoModelo(id), id);
    GuardarEscolhaDoModelo(ChaveDaEscolhaDoModelo(id), {QStringLiteral("Padrão"), true});
    TEscolhaDoModelo e = RestaurarEscolhaDoModelo(id);
    EXPECT_EQ(e.Nome, QStringLiteral("Padrão"));
    EXPECT_TRUE(e.Usar);

    ModuloDados->ExecutarSQL(QStringLiteral("UPDATE PARFN SET [ModeloPorUsuário] = 'S'"));
    // The parameter was changed by SQL behind the module's back, so the parameters are reopened
    // before the key is asked for again.
    ModuloDados->ReabrirParametrosEmpresa();
    const QString chave = ChaveDaEscolhaDoModelo(id);
    EXPECT_EQ(chave, ModuloDados->ObterNomeOperador() + u' ' + id);
    // The operator's own choice starts empty, and doesn't touch the report's.
    EXPECT_EQ(RestaurarEscolhaDoModelo(chave).Nome, QString());
    GuardarEscolhaDoModelo(chave, {QStringLiteral("Meu"), false});
    EXPECT_EQ(RestaurarEscolhaDoModelo(chave).Nome, QStringLiteral("Meu"));
    EXPECT_FALSE(RestaurarEscolhaDoModelo(chave).Usar);
    // This key ends in the same report identifier but has another prefix. Keys must match whole: a
    // lookup by ending would return Dela here.
    GuardarEscolhaDoModelo(QStringLiteral("outra ") + id, {QStringLiteral("Dela"), true});
    EXPECT_EQ(RestaurarEscolhaDoModelo(chave).Nome, QStringLiteral("Meu"));
    EXPECT_EQ(RestaurarEscolhaDoModelo(id).Nome, QStringLiteral("Padrão"));
}

// Shared models: an operator whose group may not change or delete them is refused by name;
// the server's administrators always may.
TEST_F(Modelos, AlterarOuExcluirPedeODireitoDoGrupo)
{
    EXPECT_NO_THROW(VerificarDireitoSobreModelo(TDireitoSobreModelo::Excluir, QStringLiteral("Padrão")));
    // The group may alter (S) but not delete (N), so one operator covers both the allowed and the
    // refused case.
    ModuloDados->ExecutarSQL(QStringLiteral("INSERT INTO GRPOPD (CODIGO, NOME, ALTERACAO, EXCLUSAO) VALUES ('VND', 'Vendas', 'S', 'N')"));
    ModuloDados->ExecutarSQL(QStringLiteral("INSERT INTO OPERADOR (Numero, NOME, GRUPO) VALUES (7, 'pedro', 'VND')"));
    // Taken before ConectarComo changes the login; it is needed below to act as administrator
    // again.
    const QString doAdministrador = ModuloDados->Empresa.connectionString();
    ConectarComo(QStringLiteral("pedro"), QStringLiteral("Pedro#2024x"));
    // A fatal assertion inside a helper returns only from that helper, so the test has to stop
    // itself here if the login failed.
    ASSERT_FALSE(HasFatalFailure()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_NO_THROW(VerificarDireitoSobreModelo(TDireitoSobreModelo::Alterar, QStringLiteral("Padrão")));
    try {
        VerificarDireitoSobreModelo(TDireitoSobreModelo::Excluir, QStringLiteral("Padrão"));
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O seu grupo de operadores não tem permissão para excluir o modelo 'Padrão'"));
    }
    // the groups' rights are the administrator's to change, on his own login
    {
        db::Connection administrador(QStringLiteral("Administrador"));
        administrador.setConnectionString(doAdministrador);
        administrador.open();
        administrador.execute(QStringLiteral("UPDATE GRPOPD SET ALTERACAO = 'N'"));
    }
    // The same call passed a moment ago under the same login. A right remembered from that first
    // check would make this fail, so the change must count without logging in again.
    EXPECT_THROW(VerificarDireitoSobreModelo(TDireitoSobreModelo::Alterar, QStringLiteral("Padrão")), EErro);
}

}

// The models the program ships: each file beside the program loads, keeping the report's
// datasets and functions; one the program lacks is refused by its name.
TEST(ModelosDoPrograma, TheShippedModelsLoadAndAMissingOneIsNamed)
{
    // One known model is enough to find the folder; the rest are taken from its listing, so a
    // newly added model is tested without touching this code.
    const QDir pasta = QFileInfo(ArquivoDoModeloDoPrograma(QStringLiteral("RelatorioCadastro"))).dir();
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // Guards the loop: with an empty folder it would run zero times and the test would pass having
    // checked nothing.
    EXPECT_GE(arquivos.size(), 7) << pasta.path().toStdString();
    for (const QString &arquivo : arquivos) {
        SCOPED_TRACE(arquivo.toStdString());
        report::Report relatorio;
        db::Dataset campos(QStringLiteral("Campos"));
        // The dataset and the function are registered before loading, because the point is that
        // loading a model must not discard what the report already had.
        relatorio.addDataset(QStringLiteral("frpCampos"), campos);
        relatorio.functions().add(QStringLiteral("PROPRIA"), 0, 0, [](const QVariantList &) { return QVariant(1); });
        const QString nome = QFileInfo(arquivo).completeBaseName();
        ASSERT_NO_THROW(CarregarModeloDoPrograma(nome, relatorio));
        EXPECT_FALSE(relatorio.pages().empty());
        EXPECT_NE(relatorio.findDataset(QStringLiteral("frpCampos")), nullptr);
        EXPECT_NE(relatorio.functions().find(QStringLiteral("PROPRIA")), nullptr);
    }
    report::Report relatorio;
    try {
        CarregarModeloDoPrograma(QStringLiteral("RelatorioQueNaoExiste"), relatorio);
        ADD_FAILURE() << "a missing model loaded";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Modelo 'RelatorioQueNaoExiste' não foi encontrado"));
    }
}

// A model in the folder beside the program comes before the one the build keeps elsewhere.
TEST(ModelosDoPrograma, TheFolderBesideTheProgramComesFirst)
{
    QDir programa(os::programFolder());
    ASSERT_TRUE(programa.mkpath(QStringLiteral("relatorios")));
    const QString arquivo = programa.filePath(QStringLiteral("relatorios/ModeloAoLadoDoPrograma.xml"));
    // Runs on every way out, including an early return from a failed ASSERT. rmdir removes only an
    // empty folder, so one that holds other models stays.
    auto remover = qScopeGuard([&] {
        QFile::remove(arquivo);
        programa.rmdir(QStringLiteral("relatorios"));
    });
    report::Report desenho;
    // The band's name serves as a marker: finding it after the load proves that this very file was
    // read.
    desenho.addPage().addBand(report::BandType::MasterData, QStringLiteral("bndAoLado"), QRectF(0, 0, 100, 10));
    report::ReportXml::saveFile(desenho, arquivo);
    EXPECT_EQ(ArquivoDoModeloDoPrograma(QStringLiteral("ModeloAoLadoDoPrograma")), arquivo);
    report::Report relatorio;
    CarregarModeloDoPrograma(QStringLiteral("ModeloAoLadoDoPrograma"), relatorio);
    // Must be fatal, since front() on an empty list of pages is undefined.
    ASSERT_EQ(relatorio.pages().size(), 1u);
    EXPECT_NE(relatorio.pages().front()->findBand(QStringLiteral("bndAoLado")), nullptr);
}
