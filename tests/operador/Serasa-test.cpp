// The credit bureau's remittance from the menu: the branch, period, situation, periodicity and
// file typed, "Gerar" writes the RELATO file and records its titles; the same send again finds
// nothing, and "Reenviar arquivo" for the day produces the file again.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace operador;

// Drives one remittance window through three runs that share its state: a first send, the
// identical send repeated, and a re-send by day. The runs depend on their order, because the
// titles recorded by the first leave the second with nothing to send and give the third something
// to reproduce. The bytes read after the first run are kept as the reference for the last.
class SerasaPeloMenu : public SuiteConectada {};

TEST_F(SerasaPeloMenu, RemessaGeradaEReenviada)
{
    ASSERT_TRUE(ModuloDados);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Executar(QStringLiteral("update PEMPRESA set CGC = '11222333000181'"));
    // The branch's ESTAB is the last six digits of the company CGC set above: 11222333000181 ends
    // in 000181.
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB) values ('001', 'Matriz', '000181')"));
    {
        db::Params nada;
        // The person goes in through the Geral connection, and the title's CLIENTE 801 points to
        // this NUMCAD.
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (801, 'Pessoa', '52998224725')"), nada);
    }
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, FILIAL, NUMDOC, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                            "(801, 801, '001', 55, '2026-03-10', '2026-04-10', 1234.5, 'P')"));

    EscolherSistema(QString::fromUtf8("Cobrança Bancária"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Serasa...")}, QStringLiteral("Dados Serasa: Remessa"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    respostas.Concluir();
    QWidget *sequencial = Campo(janela, QStringLiteral("Sequencial"));
    ASSERT_NE(sequencial, nullptr) << Rotulos(janela).join(u'|').toStdString();
    EXPECT_EQ(sequencial->property("text").toString(), QStringLiteral("0"));

    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("relato.txt"));
    // The period is matched against the issue date: 10 March lies inside 1 to 31 March, while the
    // due date, 10 April, lies outside.
    for (const auto &[rotulo, texto] : {std::pair<const char *, QString>{"Filial", QStringLiteral("001")},
                                        {"Inicial", QStringLiteral("01032026")},
                                        {"Final", QStringLiteral("31032026")},
                                        {"Arquivo", arquivo}}) {
        QWidget *w = Campo(janela, QString::fromUtf8(rotulo));
        ASSERT_NE(w, nullptr) << rotulo;
        ClicarEm(w);
        // Home puts the cursor at the start wherever the click landed, so digits such as 01032026
        // fill the date from its first position.
        Tecla(Qt::Key_Home);
        DigitarSobre(texto);
    }
    Clicar(janela, QStringLiteral("Pendente"));
    Clicar(janela, QStringLiteral("Mensal"));
    respostas.Mensagem(QStringLiteral("foi gerado com sucesso"));
    Clicar(janela, QStringLiteral("Gerar"));
    respostas.Concluir(500);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QByteArray bytes = f.readAll();
    f.close();
    // Four records of 102 bytes each, so the offset 102 * 2 below starts the third, the one with
    // the title.
    ASSERT_EQ(bytes.size(), 4 * 102);
    // the CPF with three leading zeros; 1234,50 as its centavos; no payment date: blanks
    EXPECT_EQ(bytes.mid(102 * 2, 65), QByteArray("010005299822472505000000005520260310000000012345020260410        "));
    // The title is logged under 0, the number shown before the run, and the box then moves on to
    // 1.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DadosEnvioSerasa where Chave = 801 and Arquivo = '0'")).toInt(), 1);
    EXPECT_EQ(sequencial->property("text").toString(), QStringLiteral("1"));

    // The same send again: nothing left to send.
    respostas.Mensagem(QStringLiteral("Nenhum documento foi encontrado"));
    QWidget *nome = Campo(janela, QStringLiteral("Arquivo"));
    ClicarEm(nome);
    DigitarSobre(QDir(pasta.path()).filePath(QStringLiteral("segunda.txt")));
    Clicar(janela, QStringLiteral("Gerar"));
    respostas.Concluir(500);
    // This has to be checked before the re-send, which writes to the same path because the Arquivo
    // box still holds it.
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("segunda.txt"))));

    // Produced again from the day it went out.
    Clicar(janela, QStringLiteral("Reenviar arquivo"));
    QWidget *dia = Campo(janela, QStringLiteral("Data do envio do arquivo"));
    ASSERT_NE(dia, nullptr) << Rotulos(janela).join(u'|').toStdString();
    ClicarEm(dia);
    Tecla(Qt::Key_Home);
    // The day typed is the one ObterDataServidor gives, as digits only: 5 April 2026 would be
    // 05042026.
    Digitar(ModuloDados->ObterDataServidor().toString(QStringLiteral("ddMMyyyy")));
    respostas.Mensagem(QStringLiteral("foi gerado com sucesso"));
    Clicar(janela, QStringLiteral("Gerar"));
    respostas.Concluir(500);
    QFile de_novo(QDir(pasta.path()).filePath(QStringLiteral("segunda.txt")));
    ASSERT_TRUE(de_novo.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the period of a re-send is that of its titles
    EXPECT_EQ(de_novo.readAll().mid(102), bytes.mid(102));
}
