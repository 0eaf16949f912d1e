// The DPMP file from the stock system's "Movimento": the branch and the file typed in the
// dialog, the month the server's, the file written from the company's template and said so.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "fiscal/sintegra/ModeloDoArquivoFiscal.h"
#include "platform/db/Param.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace operador;

namespace {

// Builds the whole chain the file needs: a branch with its ANP code, a location, a product, a sale
// of the current month, and a template stored in the company's parameters. The dialog is then
// answered from a prepared reply and the file is compared byte by byte. The parameters have to be
// reopened after the update and before the menu is used, and the sale must fall in the server's
// month.
class ArquivoDPMP : public SuiteConectada {};

TEST_F(ArquivoDPMP, GeradoPeloDialogo)
{
    // The server's date is used because the dialog works on the server's month; the sale is dated
    // on its first day, so the test does not depend on when it runs.
    const QDate hoje = ModuloDados->ObterDataServidor();
    const QString dia = QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, \"CódigoARIANP\") values ('D7', 'Base do Norte', '777777')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL, \"Instalação1ANP\") values ('D71', 'Tanque Norte', 'D7', '7101')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, CODREF, IDENT, ProdutoANP, FATUNIAUX) values (9781, 'DIESEL', 'Óleo diesel', '820101012', 0.84)"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, SITPGTO, CODDOC, NUMDOC, SERDOC, \"OperaçãoANP\") values "
                            "(97811, 'Venda', 'S', 'D71', '%1', 'P', 'NF', 781, '1', '1022015')")
                 .arg(dia));
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (97811, 9781, 2500, 5)"));
    fiscal::TModeloDoArquivoFiscal modelo;
    fiscal::TBandaDoArquivo linha;
    linha.Nome = QStringLiteral("Movimento");
    linha.Dados = QStringLiteral("RegistroMovimentacao");
    // One field for each column, in the order they are written on the line, each 10 wide and
    // filled with zeros.
    for (const char *c : {"CódigoARIANP", "OperaçãoANP", "ProdutoANP", "Número NF"}) {
        fiscal::TCampoDoRegistro campo;
        campo.Expressao = QStringLiteral("RegistroMovimentacao.\"%1\"").arg(QString::fromUtf8(c));
        campo.Largura = 10;
        campo.Preencher = fiscal::TCampoDoRegistro::Preenchimento::Zeros;
        linha.Campos.push_back(campo);
    }
    modelo.Bandas.push_back(linha);
    db::Params p;
    p.add(db::Param(QStringLiteral("MODELO"))).setValue(modelo.Gravar());
    Executar(QStringLiteral("update PARFN set GerarDPMP = 'S', ModeloArquivoDPMP = :MODELO"), p);
    // the company's parameters as the options window leaves them after a save
    ModuloDados->ParametrosEmpresa.close();
    ModuloDados->ParametrosEmpresa.open();

    const QString arquivo = QDir(tmp.caminho(QStringLiteral("dpmp"))).filePath(QStringLiteral("DPMP.txt"));
    // The folder is created here, since opening a file for writing does not make its directory.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).path()));
    EscolherSistema(QStringLiteral("Estoque"));
    QString mes;
    // The replies are prepared before the menu is used: the first fills the dialog, the second
    // expects the message that follows.
    respostas.Quando(
        [&](QWidget *dialogo) {
            mes = dialogo->windowTitle();
            Preencher(dialogo, QStringLiteral("Filial"), QStringLiteral("D7"));
            Preencher(dialogo, QStringLiteral("Arquivo a gerar"), arquivo);
            Clicar(dialogo, QStringLiteral("Gerar"));
        },
        QStringLiteral("o dialogo do DPMP"));
    respostas.Mensagem(QStringLiteral("foi gerado com sucesso"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Arquivo DPMP...")});
    respostas.Concluir();
    EXPECT_EQ(mes, QString::fromUtf8("Arquivo DPMP para a ANP: Geração"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The four fields side by side: 0000777777 the branch, 0001022015 the operation, 0820101012
    // the product and 0000000781 the document, 40 characters and the line end. The file is opened
    // without text mode, so the CR and LF are compared as written.
    EXPECT_EQ(f.readAll(), QByteArray("0000777777000102201508201010120000000781\r\n"));
}

}
