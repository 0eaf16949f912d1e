// The fixed assets' month posted from its window: the month moved on in the picker by keys,
// "Contabilizar" clicked, the month's entry in the journal and the posted month moved on.
#include "operador/Operador.h"

#include <QAbstractButton>
#include <QDateEdit>

using namespace operador;

class ContabilizacaoDoAtivo : public SuiteConectada {};

TEST_F(ContabilizacaoDoAtivo, MesSeguinteContabilizadoPeloBotao)
{
    for (const char *sql : {
             "update PEMPRESA set MASCPCONTA='X.X.XX', DataSaldoAtivo='2026-03-31', \"MêsContabilizaçãoAtivo\"='2026-02-28'",
             "update PARFN set DatFecContabil=null",
             "insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01')",
             "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (1, '1201', 'Máquinas', 'D', 'A'), "
             "(1, '1209', 'Depreciação acumulada', 'C', 'A'), (1, '3101', 'Despesa de depreciação', 'D', 'A')",
             "insert into TABCTA (CODCTA, CTADEPACMC, CTADSPDEPC) values ('1201', '1209', '3101')",
             "insert into BENS (NUMBEM, DESRESBEM, CODCTA, SITBEM) values (1, 'Trator', '1201', 'A')",
             "insert into LCTBEM (NUMBEM, GRUPO, DATALCT, OCORRENCIA, VALORDP, VALORCB, VALORCD) values (1, '0', '2026-03-31', '1', 100, 0, 0)",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QStringLiteral("Ativo Imobilizado"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Contabilização"), QString::fromUtf8("Contabilização...")},
                                  QString::fromUtf8("Contabilização: Resumo e lançamento"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the posted month is shown: the next one is a key away
    auto *mes = qobject_cast<QDateEdit *>(Campo(janela, QString::fromUtf8("Mês")));
    ASSERT_NE(mes, nullptr);
    ClicarEm(mes);
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Up);
    ASSERT_EQ(mes->date().month(), 3);
    Clicar(janela, QStringLiteral("Contabilizar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr where Tipo='Ativo'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2")).toInt(), 2);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from PEMPRESA where datediff(day, \"MêsContabilizaçãoAtivo\", '2026-03-31')=0")).toInt(), 1);
    // posted up to the calculation: nothing more to post
    auto *botao = janela->findChild<QAbstractButton *>(QStringLiteral("btnContabilizar"));
    ASSERT_NE(botao, nullptr);
    EXPECT_FALSE(botao->isEnabled());
}
