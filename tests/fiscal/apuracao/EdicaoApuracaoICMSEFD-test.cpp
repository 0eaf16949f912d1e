// The ICMS apuração editor on a real company database: the save with its numbering, one apuração
// per branch and period, a change of another workstation never overwritten, "Excluir" whole or
// not at all, the grids' enabling and the card grid by date, the totals in whole cents.
#include "fiscal/apuracao/EdicaoApuracaoICMSEFD.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Numeracao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include "platform/settings/Storage.h"
#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace apuracao_icms_teste {

class ApuracaoICMSNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
    }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static int Contar(const QString &tabela, const QString &condicao = QString())
    {
        return Valor(QStringLiteral("select count(*) from [%1]%2").arg(tabela, condicao.isEmpty() ? QString() : u' ' + condicao)).toInt();
    }
    static void Executar(const QString &sql)
    {
        db::Dataset d(QStringLiteral("escrita"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.execSQL();
    }
    static void Cabecalho(TEdicaoApuracaoICMSEFD &e, const QString &filial, QDate inicio, QDate fim, QVariant saldo = {})
    {
        e.btnIncluirClick();
        e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(filial);
        e.TabelaEdicao.fieldByName(QStringLiteral("DataInicial")).setValue(QDateTime(inicio, QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataFinal")).setValue(QDateTime(fim, QTime()));
        if (saldo.isValid())
            e.TabelaEdicao.fieldByName(QStringLiteral("SaldoCredorAnterior")).setValue(saldo);
    }
    static int Numero(TEdicaoApuracaoICMSEFD &e) { return e.TabelaEdicao.fieldByName(QStringLiteral("NumApuração")).value().toInt(); }
    static void Linha(db::Dataset &d, const std::vector<std::pair<QString, QVariant>> &valores)
    {
        d.append();
        for (const auto &[coluna, valor] : valores)
            d.fieldByName(coluna).setValue(valor);
        d.post();
    }
    QString Mostrado() const { return presenter.texts().join(u'\n'); }
};

TEST_F(ApuracaoICMSNoBanco, NovaNumeradaGravadaECartoesPelaData)
{
    TEdicaoApuracaoICMSEFD e;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Apuração do ICMS - EFD - Registros E100/E110"));
    EXPECT_EQ(e.objectName(), QStringLiteral("EdicaoApuracaoICMSEFD"));
    // a new record: the key shows the marker, the grids wait for the header, the save is on
    EXPECT_EQ(e.edtApuracao->text(), QStringLiteral("<Auto>"));
    EXPECT_FALSE(e.grdApuracaoIT->isEnabled());
    EXPECT_FALSE(e.grdValDec->isEnabled());
    EXPECT_FALSE(e.grdApuracao1600->isEnabled());
    EXPECT_TRUE(e.btnSalvarApuracao->isEnabled());
    EXPECT_FALSE(e.btnExcluir->isEnabled()) << "nothing stored to delete";
    EXPECT_FALSE(e.grdApuracao1600->isHidden());
    EXPECT_TRUE(e.grdApuracao1601->isHidden());

    Cabecalho(e, QStringLiteral("001"), QDate(2021, 12, 31), QDate(2022, 1, 30), 10.5);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int primeiro = Numero(e);
    EXPECT_GT(primeiro, 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SaldoCredorAnterior from [ApuraçãoICMSEFD] where [NumApuração] = %1").arg(primeiro)).toDouble(), 10.5);
    EXPECT_TRUE(e.grdApuracaoIT->isEnabled());
    EXPECT_TRUE(e.grdOpProp->isEnabled());
    EXPECT_FALSE(e.btnSalvarApuracao->isEnabled()) << "shown as stored";
    EXPECT_TRUE(e.btnExcluir->isEnabled());
    EXPECT_FALSE(e.grdDocs->isEnabled()) << "no adjustment yet";
    EXPECT_FALSE(e.grdApuracao1600->isHidden()) << "a period starting on 31/12/2021 keeps the 1600 grid";

    Cabecalho(e, QStringLiteral("001"), QDate(2022, 1, 1), QDate(2022, 1, 31));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_EQ(Numero(e), primeiro + 1) << "the sequence's next number";
    EXPECT_TRUE(e.grdApuracao1600->isHidden());
    EXPECT_FALSE(e.grdApuracao1601->isHidden());

    // loading the first again switches back
    e.edtApuracao->setText(QString::number(primeiro));
    e.edtApuracao->BuscarRegistro();
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).asString(), QStringLiteral("001"));
    EXPECT_FALSE(e.grdApuracao1600->isHidden());

    // a number typed is kept, and the sequence passes over it afterwards
    e.edtApuracao->setText(QString::number(primeiro + 2));
    e.edtApuracao->BuscarRegistro();
    e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("002"));
    e.TabelaEdicao.fieldByName(QStringLiteral("DataInicial")).setValue(QDateTime(QDate(2022, 1, 1), QTime()));
    e.TabelaEdicao.fieldByName(QStringLiteral("DataFinal")).setValue(QDateTime(QDate(2022, 1, 31), QTime()));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    Cabecalho(e, QStringLiteral("002"), QDate(2022, 2, 1), QDate(2022, 2, 28));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_EQ(Numero(e), primeiro + 3);
}

// "&Localizar" lists the apurações by period, then branch, under the editor's own name; the
// one chosen is loaded by its number, and one saved afterwards is listed the next time.
TEST_F(ApuracaoICMSNoBanco, LocalizarPeloPeriodoEFilial)
{
    TEdicaoApuracaoICMSEFD e;
    Cabecalho(e, QStringLiteral("002"), QDate(2023, 6, 1), QDate(2023, 6, 30));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int escolhida = Numero(e);
    Cabecalho(e, QStringLiteral("001"), QDate(2023, 6, 1), QDate(2023, 6, 30));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    Cabecalho(e, QStringLiteral("001"), QDate(2023, 5, 1), QDate(2023, 5, 31));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    e.btnIncluirClick();

    QString caminho;
    QStringList listadas;
    QVariant procurada = escolhida;
    const TLocalizaTabela antes = DefinirLocalizaTabela([&](TEdicaoBase &, db::Dataset &lista, const QString &c) {
        caminho = c;
        lista.open();
        listadas.clear();
        for (lista.first(); !lista.eof(); lista.next())
            listadas << lista.fieldByName(QStringLiteral("Filial")).asString().trimmed() + u' '
                            + lista.fieldByName(QStringLiteral("DataInicial")).value().toDate().toString(Qt::ISODate);
        return lista.locate(QString::fromUtf8("NumApuração"), procurada);
    });
    e.btnLocalizar->click();
    EXPECT_EQ(caminho, QString::fromUtf8("Localizar Registro de Apuração do ICMS - EFD"));
    EXPECT_EQ(listadas, (QStringList{"001 2023-05-01", "001 2023-06-01", "002 2023-06-01"}));
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(Numero(e), escolhida);
    EXPECT_EQ(e.edtApuracao->text(), QString::number(escolhida));
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).asString().trimmed(), QStringLiteral("002"));

    Cabecalho(e, QStringLiteral("001"), QDate(2023, 4, 1), QDate(2023, 4, 30));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    procurada = Numero(e);
    e.btnLocalizar->click();
    DefinirLocalizaTabela(antes);
    EXPECT_EQ(listadas.value(0), QStringLiteral("001 2023-04-01")) << "the lookup reads the table again after a save";
    EXPECT_EQ(fiscal::NomeDaLocalizacaoDaApuracao(QStringLiteral("EdicaoCreditosFiscaisEFD")),
              QString::fromUtf8("Localizar Registro de Controle de Créditos Fiscais do ICMS - EFD"));
    EXPECT_EQ(fiscal::NomeDaLocalizacaoDaApuracao(QStringLiteral("EdicaoApuracaoCPRB")), QString::fromUtf8("Localizar Registro de Apuração da CPRB"));
    EXPECT_TRUE(fiscal::NomeDaLocalizacaoDaApuracao(QStringLiteral("EdicaoApuracaoPIS")).isEmpty());
}

TEST_F(ApuracaoICMSNoBanco, SegundaApuracaoDoPeriodoRecusada)
{
    TEdicaoApuracaoICMSEFD e;
    Cabecalho(e, QStringLiteral("001"), QDate(2023, 3, 1), QDate(2023, 3, 31));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int numero = Numero(e);

    // the same period again, from another window as well
    TEdicaoApuracaoICMSEFD outra;
    Cabecalho(outra, QStringLiteral("001"), QDate(2023, 3, 1), QDate(2023, 3, 31));
    presenter.shown.clear();
    EXPECT_FALSE(outra.btnSalvarApuracaoClick());
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Já existe a apuração %1 da filial 001 para este período").arg(numero)))
        << Mostrado().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFD")), 1);

    // another end date, or another branch, is another apuração
    outra.TabelaEdicao.fieldByName(QStringLiteral("DataFinal")).setValue(QDateTime(QDate(2023, 3, 30), QTime()));
    EXPECT_TRUE(outra.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    Cabecalho(outra, QStringLiteral("002"), QDate(2023, 3, 1), QDate(2023, 3, 31));
    EXPECT_TRUE(outra.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFD")), 3);

    // moving a stored apuração onto a taken period is refused too
    presenter.shown.clear();
    outra.TabelaEdicao.edit();
    outra.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("001"));
    EXPECT_FALSE(outra.btnSalvarApuracaoClick());
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Já existe a apuração"))) << Mostrado().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFD"), QStringLiteral("where Filial = '002'")), 1);

    // the database itself refuses what the window would have let through
    EXPECT_THROW(Executar(QStringLiteral("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal) "
                                         "select 900, Filial, DataInicial, DataFinal from [ApuraçãoICMSEFD] where [NumApuração] = %1")
                              .arg(numero)),
                 db::Error);
}

TEST_F(ApuracaoICMSNoBanco, AlteracaoDeOutraEstacaoNaoESobrescrita)
{
    TEdicaoApuracaoICMSEFD e;
    Cabecalho(e, QStringLiteral("001"), QDate(2023, 4, 1), QDate(2023, 4, 30), 10.0);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int numero = Numero(e);
    // another workstation changes the balance after this window read it
    Executar(QStringLiteral("update [ApuraçãoICMSEFD] set SaldoCredorAnterior = 99 where [NumApuração] = %1").arg(numero));
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("SaldoCredorAnterior")).setValue(20.0);
    EXPECT_FALSE(e.btnSalvarApuracaoClick());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SaldoCredorAnterior from [ApuraçãoICMSEFD] where [NumApuração] = %1").arg(numero)).toDouble(), 99.0);
    EXPECT_FALSE(presenter.shown.empty());
}

// Closing saves an edited header and the rows held in the grids, without a question, through
// the save's own checks: a change of another workstation keeps the window open and unsaved. A
// header never saved goes without a question.
TEST_F(ApuracaoICMSNoBanco, FecharGravaOCabecalhoEAsLinhasPendentes)
{
    TEdicaoApuracaoICMSEFD e;
    e.show();
    Cabecalho(e, QStringLiteral("001"), QDate(2023, 5, 1), QDate(2023, 5, 31), 10.0);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int numero = Numero(e);
    EXPECT_EQ(e.focusWidget(), e.grdApuracaoIT) << "a new header goes on to its adjustments";
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("SaldoCredorAnterior")).setValue(20.0);
    Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QStringLiteral("MG020001")}, {QStringLiteral("ValorAjuste"), 5.0}});
    e.qryApuracaoValDec.append();
    e.qryApuracaoValDec.fieldByName(QStringLiteral("Valor")).setValue(1.0);
    presenter.shown.clear();
    EXPECT_TRUE(e.close()) << Mostrado().toStdString();
    EXPECT_TRUE(presenter.shown.empty()) << "no question: " << Mostrado().toStdString();
    const QString daqui = QStringLiteral("where [NumApuração] = %1").arg(numero);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SaldoCredorAnterior from [ApuraçãoICMSEFD] %1").arg(daqui)).toDouble(), 20.0);
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDIT"), daqui), 1);
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDITValDec"), daqui), 0) << "a row without its code is dropped";

    TEdicaoApuracaoICMSEFD outra;
    outra.show();
    outra.edtApuracao->setText(QString::number(numero));
    outra.edtApuracao->BuscarRegistro();
    ASSERT_EQ(Numero(outra), numero);
    Executar(QStringLiteral("update [ApuraçãoICMSEFD] set SaldoCredorAnterior = 99 %1").arg(daqui));
    outra.TabelaEdicao.edit();
    outra.TabelaEdicao.fieldByName(QStringLiteral("SaldoCredorAnterior")).setValue(30.0);
    EXPECT_FALSE(outra.close()) << "another workstation's change is not overwritten";
    EXPECT_TRUE(outra.isVisible());
    EXPECT_FALSE(presenter.shown.empty());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SaldoCredorAnterior from [ApuraçãoICMSEFD] %1").arg(daqui)).toDouble(), 99.0);

    TEdicaoApuracaoICMSEFD nova;
    nova.show();
    Cabecalho(nova, QStringLiteral("002"), QDate(2023, 5, 1), QDate(2023, 5, 31));
    presenter.shown.clear();
    EXPECT_TRUE(nova.close()) << Mostrado().toStdString();
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFD"), QStringLiteral("where Filial = '002'")), 0);
}

// A fixed frame without a maximise button, "Fechar" alone at the left of the record's buttons,
// and the branch's name beside its code.
TEST_F(ApuracaoICMSNoBanco, MolduraFixaFecharAEsquerdaENomeDaFilial)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('E9', 'Filial Nove')"));
    TEdicaoApuracaoICMSEFD e;
    e.show();
    ASSERT_NE(e.cbxFilial, nullptr);
    e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("E9"));
    EXPECT_EQ(e.cbxFilial->currentText(), QStringLiteral("Filial Nove"));
    e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).clear();
    const int nove = e.cbxFilial->findData(QStringLiteral("E9"));
    ASSERT_GE(nove, 0);
    e.cbxFilial->setCurrentIndex(nove);
    emit e.cbxFilial->activated(nove);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).asString().trimmed(), QStringLiteral("E9")) << "the name chosen writes the code";
    EXPECT_FALSE(e.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(e.minimumSize(), e.maximumSize());
    EXPECT_LE(e.width(), 900);
    const auto *fechar = e.findChild<QPushButton *>(QStringLiteral("btnCancelar"));
    ASSERT_NE(fechar, nullptr);
    EXPECT_EQ(fechar->text(), QStringLiteral("Fechar"));
    const int x = fechar->mapTo(&e, QPoint()).x();
    for (const char *nome : {"btnLocalizar", "btnIncluir", "btnExcluir"}) {
        const auto *b = e.findChild<QPushButton *>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_LT(x + fechar->width(), b->mapTo(&e, QPoint()).x()) << nome;
    }
    EXPECT_LT(x, e.width() / 2);
}

class ExclusaoDaApuracao : public ApuracaoICMSNoBanco {
protected:
    // An apuração with two adjustments, each with a document and a process, a declaratory value,
    // an obligation and a card operation; a second one of another branch beside it.
    int Montar(TEdicaoApuracaoICMSEFD &e)
    {
        Cabecalho(e, QStringLiteral("009"), QDate(2023, 5, 1), QDate(2023, 5, 31));
        EXPECT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
        const int outra = Numero(e);
        Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QStringLiteral("MG020001")}, {QStringLiteral("ValorAjuste"), 5.0}});
        EXPECT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();

        Cabecalho(e, QStringLiteral("001"), QDate(2023, 5, 1), QDate(2023, 5, 31));
        EXPECT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
        Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QStringLiteral("MG020002")}, {QStringLiteral("ValorAjuste"), 100.0}});
        Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QStringLiteral("MG040003")}, {QStringLiteral("ValorAjuste"), 50.0}});
        Linha(e.qryApuracaoValDec, {{QStringLiteral("CodInfoAdicional"), QStringLiteral("MG000001")}, {QStringLiteral("Valor"), 7.0}});
        Linha(e.qryApuracaoOpProp, {{QStringLiteral("CodOR"), QStringLiteral("000-ICMS a recolher")}, {QStringLiteral("ValorOR"), 150.0}});
        Linha(e.qryApuracao1600, {{QStringLiteral("Cadastro"), 1}, {QStringLiteral("Tot_Credito"), 30.0}});
        EXPECT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
        EXPECT_TRUE(e.grdDocs->isEnabled()) << "an adjustment is stored";
        for (e.qryApuracaoIT.first(); !e.qryApuracaoIT.eof(); e.qryApuracaoIT.next()) {
            const QString codigo = e.qryApuracaoIT.fieldByName(QStringLiteral("CodAjuste")).asString();
            Linha(e.qryApuracaoITDocs, {{QStringLiteral("Número"), codigo.right(1).toInt()}, {QStringLiteral("CodDocFiscal"), QStringLiteral("55-Nota Fiscal Eletrônica")}});
            Linha(e.qryApuracaoITProcs, {{QStringLiteral("NúmeroProc"), QStringLiteral("P") + codigo}});
            if (codigo == u"MG020002") {
                // another adjustment is shown only once these are saved: the save would link them to it
                EXPECT_THROW(e.qryApuracaoIT.next(), EErro);
                EXPECT_EQ(e.qryApuracaoIT.fieldByName(QStringLiteral("CodAjuste")).asString(), codigo);
            }
            EXPECT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
            e.qryApuracaoIT.locate(QStringLiteral("CodAjuste"), codigo);
        }
        return outra;
    }
    static QString DaApuracao(int numero)
    {
        return QStringLiteral("where [NumApuraçãoIT] in (select [NumApuraçãoIT] from [ApuraçãoICMSEFDIT] where [NumApuração] = %1)").arg(numero);
    }
    void Conferir(int numero, int cabecalho, int ajustes, int docs, int procs, int valdec, int opprop, int cartoes)
    {
        const QString daqui = QStringLiteral("where [NumApuração] = %1").arg(numero);
        EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFD"), daqui), cabecalho);
        EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDIT"), daqui), ajustes);
        EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDDocs"), DaApuracao(numero)), docs);
        EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDProcs"), DaApuracao(numero)), procs);
        EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDITValDec"), daqui), valdec);
        EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDITOpProp"), daqui), opprop);
        EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFD1600"), daqui), cartoes);
    }
};

TEST_F(ExclusaoDaApuracao, ConfirmadaApagaCabecalhoEDetalhesNumaTransacao)
{
    TEdicaoApuracaoICMSEFD e;
    const int outra = Montar(e);
    const int numero = Numero(e);
    Conferir(numero, 1, 2, 2, 2, 1, 1, 1);
    EXPECT_EQ(Valor(QStringLiteral("select CodOR from [ApuraçãoICMSEFDITOpProp] where [NumApuração] = %1").arg(numero)).toString(), QStringLiteral("000"));
    EXPECT_EQ(Valor(QStringLiteral("select CodDocFiscal from [ApuraçãoICMSEFDDocs] %1").arg(DaApuracao(numero))).toString(), QStringLiteral("55"));

    // the question first: No deletes nothing
    presenter.shown.clear();
    presenter.answers = {ui::ModalResult::No};
    e.btnExcluirClick(e.btnExcluir);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("confirma a exclusão")));
    Conferir(numero, 1, 2, 2, 2, 1, 1, 1);

    presenter.answers = {ui::ModalResult::Yes};
    e.btnExcluirClick(e.btnExcluir);
    Conferir(numero, 0, 0, 0, 0, 0, 0, 0);
    Conferir(outra, 1, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert) << "a new record follows";
}

// "Excluir" asks the menu item's right again before its question: withdrawn, nothing is asked or deleted.
class OperadorDaApuracao : public TJanelaPrincipal {
public:
    QStringList liberados;
    bool ItemLiberado(const QString &nome) const override { return liberados.contains(nome); }
    QString ObterSistemaSelecionado() const override { return {}; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

TEST_F(ExclusaoDaApuracao, SemODireitoDoItemNadaEPerguntadoNemApagado)
{
    TEdicaoApuracaoICMSEFD e;
    Montar(e);
    const int numero = Numero(e);
    OperadorDaApuracao operador;
    DefinirJanelaPrincipal(&operador);
    presenter.shown.clear();
    presenter.answers = {ui::ModalResult::Yes};
    e.btnExcluir->click();
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("Você não tem permissão para excluir esta apuração."))) << Mostrado().toStdString();
    EXPECT_FALSE(Mostrado().contains(QStringLiteral("confirma a exclusão")));
    Conferir(numero, 1, 2, 2, 2, 1, 1, 1);

    operador.liberados = {fiscal::ItemDoMenuDaApuracao(e.objectName())};
    ASSERT_EQ(operador.liberados.first(), QStringLiteral("imcApuracaoICMSEFD"));
    presenter.shown.clear();
    presenter.answers = {ui::ModalResult::Yes};
    e.btnExcluir->click();
    DefinirJanelaPrincipal(nullptr);
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("confirma a exclusão")));
    Conferir(numero, 0, 0, 0, 0, 0, 0, 0);
}

TEST_F(ExclusaoDaApuracao, FalhaDesfazTudo)
{
    TEdicaoApuracaoICMSEFD e;
    Montar(e);
    const int numero = Numero(e);
    // the header changed elsewhere: its delete fails after the details' deletes ran
    Executar(QStringLiteral("update [ApuraçãoICMSEFD] set SaldoCredorAnterior = 1 where [NumApuração] = %1").arg(numero));
    presenter.answers = {ui::ModalResult::Yes};
    try {
        e.btnExcluirClick(e.btnExcluir);
    } catch (...) {
    }
    EXPECT_GE(presenter.shown.size(), 2u) << "the question, then the failure";
    Conferir(numero, 1, 2, 2, 2, 1, 1, 1);
    EXPECT_EQ(Numero(e), numero) << "the apuração shown again as stored";
}

TEST_F(ExclusaoDaApuracao, AjusteExcluidoLevaSeusDocumentosEProcessos)
{
    TEdicaoApuracaoICMSEFD e;
    const int outra = Montar(e);
    const int numero = Numero(e);
    // deleted at once, without a save
    e.qryApuracaoIT.first();
    EXPECT_THROW(e.qryApuracaoIT.remove(), EAbort);
    Conferir(numero, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(Valor(QStringLiteral("select CodAjuste from [ApuraçãoICMSEFDIT] where [NumApuração] = %1").arg(numero)).toString(),
              QStringLiteral("MG040003"));
    EXPECT_EQ(Valor(QStringLiteral("select [Número] from [ApuraçãoICMSEFDDocs] %1").arg(DaApuracao(numero))).toInt(), 3)
        << "the other adjustment keeps its own document";
    EXPECT_TRUE(e.grdDocs->isEnabled());
    e.qryApuracaoIT.first();
    EXPECT_THROW(e.qryApuracaoIT.remove(), EAbort);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    Conferir(numero, 1, 0, 0, 0, 1, 1, 1);
    Conferir(outra, 1, 1, 0, 0, 0, 0, 0);
    EXPECT_FALSE(e.grdDocs->isEnabled()) << "no adjustment left";
    EXPECT_FALSE(e.grdProcs->isEnabled());
}

TEST_F(ApuracaoICMSNoBanco, LinhasSemIdentificacaoETotais)
{
    TEdicaoApuracaoICMSEFD e;
    Cabecalho(e, QStringLiteral("001"), QDate(2023, 6, 1), QDate(2023, 6, 30));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int numero = Numero(e);
    struct Caso {
        const char *codigo;
        double valor;
    };
    for (const Caso &c : {Caso{"MG020001", 1234.50}, Caso{"MG020002", 0.10}, Caso{"MG020003", 0.20}, Caso{"MG020004", 123456789012.34}})
        Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QString::fromLatin1(c.codigo)}, {QStringLiteral("ValorAjuste"), c.valor}});
    // an obligation without its code is dropped; a value without code too
    Linha(e.qryApuracaoOpProp, {{QStringLiteral("ValorOR"), 3.0}});
    Linha(e.qryApuracaoOpProp, {{QStringLiteral("CodOR"), QStringLiteral("090")}, {QStringLiteral("ValorOR"), 0.3}});
    e.qryApuracaoValDec.append();
    e.qryApuracaoValDec.fieldByName(QStringLiteral("Valor")).setValue(1.0);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const QString daqui = QStringLiteral("where [NumApuração] = %1").arg(numero);
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDIT"), daqui), 4);
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDITOpProp"), daqui), 1);
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDITValDec"), daqui), 0);

    EXPECT_EQ(fiscal::SomaEmCentavos(*e.grdApuracaoIT->model(), 2), 12345679024714LL);
    EXPECT_EQ(e.grdApuracaoIT->footerText(2), QStringLiteral("123.456.790.247,14"));
    EXPECT_EQ(e.grdOpProp->footerText(1), QStringLiteral("0,30"));

    // a process stands by its process number alone; one with neither number is dropped
    e.qryApuracaoIT.first();
    ASSERT_TRUE(e.grdProcs->isEnabled());
    Linha(e.qryApuracaoITProcs, {{QStringLiteral("NúmeroProc"), QStringLiteral("123")}});
    e.qryApuracaoITProcs.append();
    e.qryApuracaoITProcs.fieldByName(QStringLiteral("DescriçãoProcesso")).setValue(QStringLiteral("sem número"));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ApuraçãoICMSEFDProcs")), 1);
}

// The names beside the codes of the documents' participant and product and of the card
// operators, and the lists the model, obligation and origin cells choose from.
TEST_F(ApuracaoICMSNoBanco, NomesAoLadoDosCodigosEListasDasCelulas)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (71, 'Fornecedora Setenta'), "
                                                           "(72, 'Operadora de Cartões')"),
                                         false, &ModuloDados->Geral));
    Executar(QString::fromUtf8("insert into REF (Numref, Ident) values (81, 'Parafuso do ajuste')"));
    TEdicaoApuracaoICMSEFD e;
    Cabecalho(e, QStringLiteral("001"), QDate(2023, 7, 1), QDate(2023, 7, 31));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QStringLiteral("MG020001")}, {QStringLiteral("ValorAjuste"), 5.0}});
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    e.qryApuracaoIT.first();
    Linha(e.qryApuracaoITDocs, {{QString::fromUtf8("Número"), 10}, {QStringLiteral("NumEmitente"), 71}, {QStringLiteral("ItemNumref"), 81},
                                {QStringLiteral("CodDocFiscal"), QString::fromUtf8("55-Nota Fiscal Eletrônica")}});
    Linha(e.qryApuracao1600, {{QStringLiteral("Cadastro"), 72}, {QStringLiteral("Intermediario"), 71}});
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    e.qryApuracaoIT.first();
    EXPECT_EQ(e.qryApuracaoITDocs.fieldByName(QStringLiteral("NomeDoEmitente")).asString(), QStringLiteral("Fornecedora Setenta"));
    EXPECT_EQ(e.qryApuracaoITDocs.fieldByName(QStringLiteral("IdentificacaoDoProduto")).asString(), QStringLiteral("Parafuso do ajuste"));
    EXPECT_EQ(e.qryApuracaoITDocs.fieldByName(QStringLiteral("CodDocFiscal")).asString(), QStringLiteral("55")) << "the entry keeps its code";
    EXPECT_EQ(e.qryApuracao1600.fieldByName(QStringLiteral("NomeDaOperadora")).asString(), QString::fromUtf8("Operadora de Cartões"));
    EXPECT_EQ(e.qryApuracao1600.fieldByName(QStringLiteral("NomeDoIntermediario")).asString(), QStringLiteral("Fornecedora Setenta"));
    const auto colunas = [](TGradeEdicao *g) {
        QStringList l;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            l << g->model()->headerData(c, Qt::Horizontal).toString();
        return l;
    };
    EXPECT_EQ(colunas(e.grdDocs).mid(1, 3), (QStringList{QStringLiteral("Emitente"), QStringLiteral("Nome"), QString::fromUtf8("Cód. Fiscal")}));
    EXPECT_TRUE(colunas(e.grdApuracao1601).contains(QString::fromUtf8("Nome do Intermediário")));
    EXPECT_EQ(e.cbxCodDocFiscal->Itens().size(), 32);
    EXPECT_EQ(e.cbxCodDocFiscal->ValorArmazenado(QString::fromUtf8("55-Nota Fiscal Eletrônica")), QStringLiteral("55"));
    EXPECT_EQ(e.cbxCodOR->ValorArmazenado(QString::fromUtf8("000-ICMS a recolher")), QStringLiteral("000"));
    EXPECT_EQ(e.cbxOrigemProc->ValorArmazenado(QStringLiteral("SEFAZ")), QStringLiteral("0"));
    EXPECT_EQ(e.cbxOrigemOR->ValorArmazenado(QStringLiteral("Outros")), QStringLiteral("9"));
    // the code cells are chosen from the registrations and the products by name
    const auto controle = [](TGradeEdicao *g, const QString &titulo) {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return g->ControleDaColuna(c).controle;
        return QString();
    };
    EXPECT_EQ(controle(e.grdDocs, QStringLiteral("Emitente")), QStringLiteral("edtEmitente"));
    EXPECT_EQ(controle(e.grdDocs, QStringLiteral("Produto")), QStringLiteral("edtProduto"));
    EXPECT_EQ(controle(e.grdDocs, QString::fromUtf8("Cód. Fiscal")), QStringLiteral("cbxCodDocFiscal"));
    EXPECT_EQ(controle(e.grdApuracao1601, QStringLiteral("Intermediario")), QStringLiteral("edtIntermediario"));
    EXPECT_EQ(e.edtEmitente->LookupTable(), &e.qryNomesDosCadastros);
    EXPECT_EQ(e.edtProduto->LookupTable(), &e.qryNomesDosProdutos);

    // the cell takes the code typed as the name chosen; a code or a name the list lacks is refused
    e.qryApuracaoIT.first();
    e.qryApuracaoITDocs.first();
    struct Digitado {
        const char *texto;
        QVariant guardado;
    };
    for (const Digitado &d : {Digitado{"72", 72}, Digitado{"Fornecedora Setenta", 71}, Digitado{"99", 71}, Digitado{"Ninguém", 71}}) {
        if (!e.edtEmitente->Link()->editing())
            e.edtEmitente->Link()->edit();
        e.edtEmitente->setEditText(QString::fromUtf8(d.texto));
        e.edtEmitente->Link()->setModified();
        e.edtEmitente->Link()->updateRecord();
        EXPECT_EQ(e.qryApuracaoITDocs.fieldByName(QStringLiteral("NumEmitente")).value().toInt(), d.guardado.toInt()) << d.texto;
    }
    e.qryApuracaoITDocs.cancel();
}

// Enter on the second column of a row whose code is empty goes back to the first column and
// leaves the grid instead of moving on; in the documents grid it is taken off the first column.
// The window keeps only its position, under the general key.
TEST_F(ApuracaoICMSNoBanco, EnterNasGradesEPosicaoGuardada)
{
    TEdicaoApuracaoICMSEFD e;
    Cabecalho(e, QStringLiteral("001"), QDate(2023, 8, 1), QDate(2023, 8, 31));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const auto enter = [](QWidget *w) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        return QCoreApplication::sendEvent(w, &k) && k.isAccepted();
    };
    e.qryApuracaoValDec.append();
    e.grdValDec->setCurrentIndex(e.grdValDec->model()->index(0, 1));
    enter(e.grdValDec);
    EXPECT_EQ(e.grdValDec->currentIndex().column(), 0) << "back to the code's column";
    e.qryApuracaoValDec.cancel();
    Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QStringLiteral("MG020001")}, {QStringLiteral("ValorAjuste"), 1.0}});
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    e.qryApuracaoIT.first();
    e.qryApuracaoITDocs.append();
    e.qryApuracaoITDocs.fieldByName(QString::fromUtf8("ValorAjuste")).setValue(2.0);
    e.grdDocs->setCurrentIndex(e.grdDocs->model()->index(0, 3));
    enter(e.grdDocs);
    EXPECT_EQ(e.grdDocs->currentIndex().column(), 3) << "taken: the documents grid does not move on";
    e.qryApuracaoITDocs.cancel();

    EXPECT_EQ(e.Posicionamento.options(), int(ui::PlacementOption::Location));
    const auto *raiz = dynamic_cast<const settings::RegistryStorage *>(e.Memoria.storage().get());
    ASSERT_NE(raiz, nullptr);
    EXPECT_EQ(raiz->root(), QStringLiteral("Software\\QVR\\Geral"));
    EXPECT_EQ(e.Memoria.formName(), QStringLiteral("EdicaoApuracaoICMSEFD"));
}

TEST(TabelasDaApuracaoICMS, ListasECartoesPelaData)
{
    const auto &modelos = fiscal::ModelosDeDocumentoDoAjuste();
    ASSERT_EQ(modelos.size(), 32u);
    EXPECT_EQ(modelos.front().first, QStringLiteral("00"));
    EXPECT_EQ(modelos.back(), (std::pair<QString, QString>{QStringLiteral("57"), QStringLiteral("Conhecimento de Transporte Eletrônico - CT-e")}));
    QStringList codigos;
    for (const QString &o : fiscal::ObrigacoesDoICMS())
        codigos << o.left(3);
    EXPECT_EQ(codigos, (QStringList{"000", "003", "004", "005", "006", "090"}));
    struct Caso {
        QVariant inicio;
        bool com;
    };
    for (const Caso &c : {Caso{QVariant(), false}, Caso{QDateTime(QDate(2021, 12, 31), QTime()), false},
                          Caso{QDateTime(QDate(2022, 1, 1), QTime()), true}, Caso{QDateTime(QDate(2024, 7, 1), QTime(10, 0)), true}})
        EXPECT_EQ(fiscal::UsaGradeComIntermediario(c.inicio), c.com) << c.inicio.toString().toStdString();
    EXPECT_EQ(fiscal::TextoDosCentavos(-123450), QStringLiteral("-1.234,50"));
    EXPECT_EQ(fiscal::TextoDosCentavos(5), QStringLiteral("0,05"));
}

}
