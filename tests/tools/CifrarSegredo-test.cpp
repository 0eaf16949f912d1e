// tessela-cifrar-segredo driven as an installation script drives it: the secret on stdin,
// only its enciphered form on stdout, readable back with the same key.
#include "support/TestSupport.h"

#include "Repositorio/core/Segredos.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace cifrar {

// Starts the tool as a child process with a key path in a temporary folder, then points this
// process at the same key file to decipher what the tool printed. The round trip shows that both
// sides agree on key and format, and a blank secret must yield no output.
TEST(CifrarSegredo, EscreveSoAFormaCifradaComAChaveDada)
{
    testsupport::PastaTemporaria tmp;
    const QString chave = tmp.caminho(QStringLiteral("config/tessela.chave"));
    const QString segredo = QStringLiteral("Contrato-Cliente-Token-0123456789A");
    auto executar = [&](const QByteArray &entrada, QString *saida, QString *erro) {
        QProcess p;
        p.start(QStringLiteral(TESSELA_CIFRAR_SEGREDO), {QStringLiteral("--chave"), chave});
        EXPECT_TRUE(p.waitForStarted());
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        *saida = QString::fromUtf8(p.readAllStandardOutput());
        *erro = QString::fromUtf8(p.readAllStandardError());
        // A crash becomes -1, so it can't pass for the 0 or the 2 expected below.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };

    QString saida, erro;
    ASSERT_EQ(executar(segredo.toUtf8() + "\n", &saida, &erro), 0) << erro.toStdString();
    const QString cifrado = saida.trimmed();
    EXPECT_TRUE(EhSegredoCifrado(cifrado)) << cifrado.toStdString();
    EXPECT_FALSE(saida.contains(segredo));
    DefinirArquivoDaChaveDeSegredos(chave);
    EXPECT_EQ(DecifrarSegredo(cifrado), segredo);
    // The key path outlives this test, while tmp deletes the folder it names, so it is reset here.
    DefinirArquivoDaChaveDeSegredos({});

    EXPECT_EQ(executar("\n", &saida, &erro), 2);
    EXPECT_TRUE(saida.isEmpty());
}

}
