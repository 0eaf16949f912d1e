// The NF-e issuing desk from "Movimento" > "Nota Fiscal Eletrônica V4.0" > "Geração...": the
// branch typed, the period's documents listed with their notes' statuses; each row clicked
// enables the commands its status allows; "Gerar" on a document the builder refuses shows the
// refusal and leaves the document unnumbered and without a note.
#include "operador/support/BalcaoDaNota.h"

#include "nfe/nota/LoteEnvioNFE.h"
#include "nfe/servico/ServicoNFe.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QDate>

using namespace operador;

namespace {

class NotaEletronica : public SuiteDoBalcaoDaNota {};

TEST_F(NotaEletronica, CadaStatusHabilitaSeusComandosEAGeracaoRecusadaNaoNumera)
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, ESTAB, NumeroNFE) values ('07', 'Filial Sete', 'SP', '77', 120)"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Depósito Sete', '07')"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (9001, 'Silva & Filhos', '12345678000195')"));
    Executar(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')"));
    // one document per status, numbered; the last without a note and without a number
    const char *const statuses[] = {"1", "2", "3", "4", "5", "6", "7", "9"};
    int numint = 9100;
    for (const char *s : statuses) {
        ++numint;
        Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, [Contigência]) values (%1, '%2', 'N')").arg(numint).arg(QString::fromLatin1(s)));
        Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, ID_DADOSNFE20) values "
                                "(%1, 'Venda', 9001, '077', '%2', 'NFE', '1', %3, '5102', %1)")
                     .arg(numint)
                     .arg(hoje)
                     .arg(numint - 9000));
    }
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, CODFIS) values "
                            "(9120, 'Venda', 9001, '077', '%1', 'NFE', '1', '5102')")
                 .arg(hoje));

    ASSERT_NO_FATAL_FAILURE(AbrirOBalcao(9));
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QStringLiteral("Gerado"));
    EXPECT_EQ(TextoDaCelula(grade, 8, QString::fromUtf8("Situação")), QString::fromUtf8("Não Gerado"));

    // each status, one digit per control of the rule, as the window shows them
    const char *const esperado[] = {"01110000010100000", "01100000001100000", "01110000001100000", "00001100000000000",
                                    "00000111100001100", "00000100000000000", "00000100000000000", "01100000000100000",
                                    "10000000000100000"};
    for (int linha = 0; linha < 9; ++linha) {
        ClicarNaCelula(grade, linha, QStringLiteral("Interno"));
        QString estado;
        for (const QString &nome : nfe::ControlesDaRegra()) {
            QWidget *w = janela->findChild<QWidget *>(nome);
            ASSERT_NE(w, nullptr) << nome.toStdString();
            estado += w->isEnabled() ? u'1' : u'0';
        }
        EXPECT_EQ(estado, QString::fromLatin1(esperado[linha])) << "linha " << linha << ", " << TextoDaCelula(grade, linha, QString::fromUtf8("Situação")).toStdString();
    }

    // the unnumbered document: "Numerar notas" turns "Gerar" on; the builder refuses the
    // branch's CNPJ and nothing is taken
    Clicar(janela, QStringLiteral("Numerar notas"));
    ASSERT_TRUE(janela->findChild<QCheckBox *>(QStringLiteral("cbxRegistro"))->isChecked());
    ASSERT_NE(Botao(janela, QStringLiteral("Gerar")), nullptr) << "\"Gerar\" is off";
    respostas.Mensagem(QStringLiteral("CNPJ"));
    Clicar(janela, QStringLiteral("Gerar"));
    respostas.Concluir();
    EXPECT_TRUE(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 9120")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select ID_DADOSNFE20 from DOCREC where NUMINT = 9120")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL where FILIAL = '07'")).toInt(), 120);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 8);
    EXPECT_EQ(TextoDaCelula(grade, 8, QString::fromUtf8("Situação")), QString::fromUtf8("Não Gerado"));

    // a click on a title orders the list by it, its title in money green
    EXPECT_EQ(CorDoTitulo(grade, QStringLiteral("Interno")), QColor(192, 220, 192));
    ClicarNoTitulo(grade, QString::fromUtf8("Situação"));
    respostas.Concluir();
    EXPECT_EQ(CorDoTitulo(grade, QString::fromUtf8("Situação")), QColor(192, 220, 192));
    EXPECT_NE(CorDoTitulo(grade, QStringLiteral("Interno")), QColor(192, 220, 192));
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QStringLiteral("Assinado"));
    ClicarNoTitulo(grade, QStringLiteral("Interno"));
    respostas.Concluir();

    // a note the authority holds is not generated again
    ClicarNaCelula(grade, 4, QStringLiteral("Interno"));
    EXPECT_EQ(Botao(janela, QStringLiteral("Gerar")), nullptr) << "\"Gerar\" is on";
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir();
}

} // namespace
