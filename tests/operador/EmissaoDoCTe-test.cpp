// The CT-e issuing desk from "Transportes", "Movimento" > "Conhecimento de Transporte Eletrônico"
// > "Geração...": the branch typed, the period's transport documents listed with their CT-e's
// statuses; each row clicked leaves on only the commands its status allows; "Numerar notas"
// turns "Gerar" on for a document without number; a title clicked orders the list.
#include "operador/Operador.h"

#include "CTE/servico/ServicoCTe.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QDate>

using namespace operador;

namespace {

class EmissaoDoCTe : public SuiteConectada {};

TEST_F(EmissaoDoCTe, CadaStatusLigaSeusComandos)
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, ESTAB, NumeroNFE) values ('08', 'Filial Oito', 'MG', '88', 300)"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('088', 'Pátio Oito', '08')"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (9801, 'Fretes & Cia', '12345678000195')"));
    Executar(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CT8', 'Conhecimento eletrônico', '57')"));
    // one numbered document per status; the last without a CT-e and without a number
    const char *const statuses[] = {"1", "3", "4", "5", "6", "7", "9"};
    int numint = 9800;
    for (const char *s : statuses) {
        ++numint;
        Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, [Contigência]) values (%1, '%2', 'N')").arg(numint).arg(QString::fromLatin1(s)));
        Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, ID_DADOSNFE20) values "
                                "(%1, 'Conhecimento de transporte', 9801, '088', '%2', 'CT8', '1', %3, '5353', %1)")
                     .arg(numint)
                     .arg(hoje)
                     .arg(numint - 9700));
    }
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, CODFIS) values "
                            "(9820, 'Conhecimento de transporte', 9801, '088', '%1', 'CT8', '1', '5353')")
                 .arg(hoje));

    EscolherSistema(QStringLiteral("Transportes"));
    const QString titulo = QString::fromUtf8("Geração de Conhecimento de Transporte Eletrônico - DLL Versão ") + cte::ServicoCTe().Versao();
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"),
                            {QString::fromUtf8("Conhecimento de Transporte Eletrônico"), QString::fromUtf8("Geração...")}, titulo);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("08"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir();
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 8) << respostas.TextosMostrados().join(u'\n').toStdString();

    // per row: Situação and the commands on, as the operator sees them
    const QStringList comandos{QStringLiteral("Gerar"), QStringLiteral("Enviar"), QStringLiteral("Buscar Resultado"), QStringLiteral("Consultar CTe"),
                               QStringLiteral("Cancelar CTe"), QStringLiteral("DACTE"), QString::fromUtf8("Inutilização")};
    const struct {
        const char *Situacao, *Ligados;
    } esperado[] = {
        {"Gerado", "1100001"},    {"Validado", "1100001"},  {"Em processamento", "0011001"}, {"Autorizado", "0001111"},
        {"Cancelado", "0001001"}, {"Denegado", "0001001"},  {"Erro no processamento", "1001001"}, {"Não Gerado", "0000001"},
    };
    for (int linha = 0; linha < 8; ++linha) {
        ClicarNaCelula(grade, linha, QStringLiteral("Interno"));
        EXPECT_EQ(TextoDaCelula(grade, linha, QString::fromUtf8("Situação")), QString::fromUtf8(esperado[linha].Situacao));
        QString estado;
        for (const QString &c : comandos)
            estado += Botao(janela, c) ? u'1' : u'0';
        EXPECT_EQ(estado, QString::fromLatin1(esperado[linha].Ligados)) << "linha " << linha;
    }
    // the unnumbered document: "Numerar notas" turns "Gerar" on
    ASSERT_EQ(Botao(janela, QStringLiteral("Gerar")), nullptr);
    Clicar(janela, QStringLiteral("Numerar notas"));
    ASSERT_TRUE(janela->findChild<QCheckBox *>(QStringLiteral("cbxRegistro"))->isChecked());
    EXPECT_NE(Botao(janela, QStringLiteral("Gerar")), nullptr) << "\"Gerar\" is off";

    // a click on a title orders the list by it, its title in money green
    EXPECT_EQ(CorDoTitulo(grade, QStringLiteral("Interno")), QColor(192, 220, 192));
    ClicarNoTitulo(grade, QString::fromUtf8("Situação"));
    respostas.Concluir();
    EXPECT_EQ(CorDoTitulo(grade, QString::fromUtf8("Situação")), QColor(192, 220, 192));
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")), QStringLiteral("Autorizado"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir();
}

} // namespace
