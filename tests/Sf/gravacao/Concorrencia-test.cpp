// Two workstations on one document: what one saved is never written over by the other's save
// of what it read before, and the one refused keeps on its screen what was typed.
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Conexao.h"
#include "database/GatilhosConhecidos.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <memory>

namespace concorrencia_teste {

// The checks before a save have tests of their own and ask for what these documents leave out;
// what is tested here is the save itself.
class EditorDaVenda : public TEdicaoDocFinanceiro {
public:
    EditorDaVenda() : TEdicaoDocFinanceiro(nullptr, 14, 1, QStringLiteral("DOCREC")) {}
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

class GravacaoConcorrente : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
        // the other workstation: a login of its own, so a connection of its own on either engine
        // (named after this process: a PostgreSQL server's logins outlive the test's database)
        login = QStringLiteral("estacao_%1").arg(QCoreApplication::applicationPid());
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra->setConnectionString(conexao);
        outra->open();
    }
    void TearDown() override
    {
        outra.reset();
        DesligarTodasAsPersonalizacoes();
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }

    static std::unique_ptr<TEdicaoDocFinanceiro> Editor() { return std::make_unique<EditorDaVenda>(); }
    static db::Dataset &Itens(TEdicaoDocFinanceiro &e) { return *e.Conjunto(QStringLiteral("qryDocrecit")); }
    static QString Gravar(TEdicaoDocFinanceiro &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    static bool Carregar(TEdicaoDocFinanceiro &e, int numint)
    {
        e.DefinirTextoDaChave(QString::number(numint));
        e.BuscarRegistroDaChave();
        return e.TabelaEdicao.state() == db::DatasetState::Browse
               && e.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger() == numint;
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    QVariant Valor(const QString &select) const
    {
        db::Dataset d;
        d.setConnection(outra.get());
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }

    // A sale of one item in two instalments, saved through the editor; its number.
    int NovaVenda()
    {
        auto e = Editor();
        if (e->NaoInicializado())
            return 0;
        return GravarVenda(*e);
    }
    // The same typed on a new record of `e`, which stays showing it.
    static int GravarVenda(TEdicaoDocFinanceiro &editor)
    {
        TEdicaoDocFinanceiro *e = &editor;
        Por(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        Por(e->TabelaEdicao, "VALORLCTO", 100.0);
        Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Venda"));
        db::Dataset &itens = Itens(*e);
        itens.append();
        Por(itens, "QTDE", 2.0);
        Por(itens, "VALOR", 50.0);
        itens.post();
        db::Dataset &parcelas = *e->Conjunto(QStringLiteral("qryDocrecvc"));
        for (int mes : {6, 7}) {
            parcelas.append();
            Por(parcelas, "DATAVENC", QDateTime(QDate(2026, mes, 10), QTime(0, 0)));
            Por(parcelas, "VALOR", 50.0);
            parcelas.post();
        }
        QString mensagem;
        int numero = 0;
        e->GravarRegistro(false, mensagem, &numero, true);
        EXPECT_EQ(mensagem, QString());
        return numero;
    }

    std::unique_ptr<db::Connection> outra;
    QString login;
};

enum class Digitado { Historico, QuantidadeEHistorico, ExclusaoDoItemEHistorico };

// The other workstation commits its change after this one opened the document and before it
// saves. Where both reach the same value, this save is refused whole, with one message naming
// the document, and the screen keeps what was typed; changes to different columns both stay.
TEST_F(GravacaoConcorrente, ASegundaGravacaoNaoEscreveSobreAPrimeira)
{
    struct Caso {
        const char *nome;
        const char *daOutra;  // %1: the document, %2: its item
        Digitado desta;
        bool recusada;
        const char *campos = "";  // what the refusal names as the other's changes: the header's first conflict
    };
    const Caso casos[] = {
        {"both change the history", "update DOCREC set HISTORICO = 'Da outra estação' where NUMINT = %1", Digitado::Historico, true, "Histórico"},
        {"both change the item's quantity", "update DOCRECIT set QTDE = 11111 where ID_ITEM = %2", Digitado::QuantidadeEHistorico, true,
         "Total dos itens"},
        {"one deletes the item, the other changes it", "delete from DOCRECIT where ID_ITEM = %2", Digitado::QuantidadeEHistorico, true,
         "Total dos itens"},
        {"both delete the item", "delete from DOCRECIT where ID_ITEM = %2", Digitado::ExclusaoDoItemEHistorico, true, "Total dos itens"},
        {"different columns of the header", "update DOCREC set OBSERVACAO = 'Da outra estação' where NUMINT = %1", Digitado::Historico, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const int numint = NovaVenda();
        ASSERT_GT(numint, 0) << presenter.texts().join(u'\n').toStdString();
        const int item = Valor(QStringLiteral("ID_ITEM from DOCRECIT where NUMINT = %1").arg(numint)).toInt();
        ASSERT_GT(item, 0);

        auto e = Editor();
        ASSERT_TRUE(Carregar(*e, numint));
        ASSERT_EQ(Itens(*e).recordCount(), 1);
        outra->execute(QString::fromUtf8(caso.daOutra).replace(QLatin1String("%1"), QString::number(numint)).replace(QLatin1String("%2"), QString::number(item)));
        // the other workstation keeps the header's items total with the items it changed
        if (QString::fromUtf8(caso.daOutra).contains(u"DOCRECIT"))
            outra->execute(QStringLiteral("update DOCREC set TOTITENS = (select coalesce(sum(round(QTDE * VALOR, 2) + "
                                          "round(QTDE * coalesce(IPI, 0), 2)), 0) from DOCRECIT where NUMINT = %1) "
                                          "where NUMINT = %1").arg(numint));

        Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Desta estação"));
        if (caso.desta == Digitado::QuantidadeEHistorico) {
            Itens(*e).first();
            Por(Itens(*e), "QTDE", 22222.0);
            Itens(*e).post();
        } else if (caso.desta == Digitado::ExclusaoDoItemEHistorico) {
            Itens(*e).first();
            Itens(*e).remove();
        }
        const QString mensagem = Gravar(*e);
        const QString historico = Valor(QStringLiteral("HISTORICO from DOCREC where NUMINT = %1").arg(numint)).toString();
        if (!caso.recusada) {
            EXPECT_EQ(mensagem, QString());
            EXPECT_EQ(historico, QStringLiteral("Desta estação"));
            EXPECT_EQ(Valor(QStringLiteral("OBSERVACAO from DOCREC where NUMINT = %1").arg(numint)).toString(),
                      QStringLiteral("Da outra estação"));
            continue;
        }
        EXPECT_EQ(mensagem, QStringLiteral("O documento %1 foi alterado por outra estação depois que você o abriu. Suas alterações "
                                           "não foram gravadas; reabra o documento e digite-as de novo. Campos alterados pela outra "
                                           "estação: %2.")
                                .arg(numint)
                                .arg(QString::fromUtf8(caso.campos)));
        // nothing of this save stays: the header written before the item is undone with it
        EXPECT_EQ(historico, caso.desta == Digitado::Historico ? QStringLiteral("Da outra estação") : QStringLiteral("Venda"));
        const QVariant quantidade = Valor(QStringLiteral("QTDE from DOCRECIT where ID_ITEM = %1").arg(item));
        if (QString::fromUtf8(caso.daOutra).startsWith(u"delete")) {
            EXPECT_FALSE(quantidade.isValid()) << "the other's delete stands";
        } else if (caso.desta != Digitado::Historico) {
            EXPECT_EQ(quantidade.toDouble(), 11111.0);
        }
        // the screen keeps what was typed, to be saved again once reopened
        EXPECT_TRUE(e->TabelaEdicao.isEditing());
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Desta estação"));
        if (caso.desta == Digitado::QuantidadeEHistorico) {
            ASSERT_EQ(Itens(*e).recordCount(), 1);
            Itens(*e).first();
            EXPECT_EQ(Itens(*e).fieldByName(QStringLiteral("QTDE")).asFloat(), 22222.0);
        } else if (caso.desta == Digitado::ExclusaoDoItemEHistorico) {
            EXPECT_EQ(Itens(*e).recordCount(), 0);
        }
        // the same save again is refused again: it still rests on what was read
        EXPECT_EQ(Gravar(*e), mensagem);
        // reopened (what was typed given up) and typed again, it is saved over what the other
        // workstation saved
        e->Interativo = false;
        e->DataSetsCancel();
        ASSERT_TRUE(Carregar(*e, numint));
        Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Desta estação"));
        EXPECT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Valor(QStringLiteral("HISTORICO from DOCREC where NUMINT = %1").arg(numint)).toString(),
                  QStringLiteral("Desta estação"));
    }
}

// What the save does not read back is what it wrote itself: a trigger that is not the
// program's may change the saved row or a detail's, and that shows on the screen after the save,
// and the next save rests on it. A row kept as written is the one another workstation changes.
TEST_F(GravacaoConcorrente, OQueUmGatilhoEscreveNaLinhaGravadaApareceNaTela)
{
    struct Caso {
        const char *tabela, *coluna, *valor;
    };
    const Caso casos[] = {{"DOCREC", "OBSERVACAO", "Do gatilho"}, {"DOCRECIT", "COR", "Azul"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tabela);
        const QString tabela = QString::fromUtf8(caso.tabela), coluna = QString::fromUtf8(caso.coluna), valor = QString::fromUtf8(caso.valor);
        const QString chave = tabela == u"DOCREC" ? QStringLiteral("NUMINT") : QStringLiteral("ID_ITEM");
        const QString nome = QStringLiteral("gatilho_") + tabela;
        if (NoPostgres()) {
            Criar(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN UPDATE \"%2\" SET \"%3\" = '%4' "
                                 "WHERE \"%5\" = NEW.\"%5\"; RETURN NULL; END $$")
                      .arg(nome, tabela, coluna, valor, chave));
            Criar(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON \"%2\" FOR EACH ROW EXECUTE FUNCTION %1()").arg(nome, tabela));
        } else {
            Criar(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN UPDATE %2 SET %3 = '%4' WHERE %5 = NEW.%5; END")
                      .arg(nome, tabela, coluna, valor, chave));
        }
        auto e = Editor();
        ASSERT_FALSE(e->NaoInicializado());
        const int numint = GravarVenda(*e);
        ASSERT_GT(numint, 0) << presenter.texts().join(u'\n').toStdString();
        db::Dataset &mostrado = tabela == u"DOCREC" ? e->TabelaEdicao : Itens(*e);
        ASSERT_EQ(mostrado.recordCount(), 1);
        mostrado.first();
        EXPECT_EQ(mostrado.fieldByName(coluna).asString().trimmed(), valor);
        // typed over, it is saved over what the trigger wrote, not refused as another's change
        Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Depois do gatilho"));
        EXPECT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Valor(QStringLiteral("HISTORICO from DOCREC where NUMINT = %1").arg(numint)).toString(), QStringLiteral("Depois do gatilho"));
        if (NoPostgres()) {
            Criar(QStringLiteral("DROP TRIGGER %1 ON \"%2\"").arg(nome, tabela));
            Criar(QStringLiteral("DROP FUNCTION %1()").arg(nome));
        } else {
            Criar(QStringLiteral("DROP TRIGGER %1").arg(nome));
        }
    }
}

// With only the program's own triggers on the document's tables, the saved row is kept as the
// save wrote it; another workstation's change after the save is still never written over.
TEST_F(GravacaoConcorrente, OutraEstacaoDepoisDeUmaInclusaoNaoPerdeOQueGravou)
{
    struct Caso {
        const char *nome, *daOutra;
        bool recusada;
    };
    const Caso casos[] = {
        {"the same column", "update DOCREC set HISTORICO = 'Da outra estação' where NUMINT = %1", true},
        {"another column", "update DOCREC set OBSERVACAO = 'Da outra estação' where NUMINT = %1", false},
        {"the document deleted", "delete from DOCREC where NUMINT = %1", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto e = Editor();
        ASSERT_FALSE(e->NaoInicializado());
        const int numint = GravarVenda(*e);
        ASSERT_GT(numint, 0) << presenter.texts().join(u'\n').toStdString();
        outra->execute(QString::fromUtf8(caso.daOutra).arg(numint));
        Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Desta estação"));
        const QString mensagem = Gravar(*e);
        if (caso.recusada) {
            EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O documento %1 foi alterado por outra estação").arg(numint))) << mensagem.toStdString();
            const QVariant historico = Valor(QStringLiteral("HISTORICO from DOCREC where NUMINT = %1").arg(numint));
            EXPECT_NE(historico.toString(), QStringLiteral("Desta estação"));
            continue;
        }
        EXPECT_EQ(mensagem, QString());
        EXPECT_EQ(Valor(QStringLiteral("HISTORICO from DOCREC where NUMINT = %1").arg(numint)).toString(), QStringLiteral("Desta estação"));
        EXPECT_EQ(Valor(QStringLiteral("OBSERVACAO from DOCREC where NUMINT = %1").arg(numint)).toString(), QStringLiteral("Da outra estação"));
    }
}

// The save keeps its rows as written only while every trigger of the tables it writes is one the
// program knows: those of a new database are, on either engine, and one made by hand is not.
TEST_F(GravacaoConcorrente, OsGatilhosDoDocumentoSaoConhecidos)
{
    int vistos = 0;
    for (const char *t : {"DOCREC", "DOCPAG", "DOCRECIT", "DOCRECVC", "DOCPAGIT", "DOCPAGVC"}) {
        const auto info = ModuloDados->Empresa.catalog().table(QString::fromUtf8(t));
        ASSERT_TRUE(info) << t;
        EXPECT_EQ(info->triggers, !info->triggerNames.isEmpty()) << t;
        for (const QString &gatilho : info->triggerNames) {
            ++vistos;
            EXPECT_TRUE(database::EscritaDoGatilhoConhecido(info->name, gatilho)) << t << " " << gatilho.toStdString();
        }
    }
    EXPECT_GE(vistos, 2) << "the fatura origins' triggers of DOCREC and DOCPAG";
    EXPECT_FALSE(database::EscritaDoGatilhoConhecido(QStringLiteral("DOCREC"), QStringLiteral("gatilho_DOCREC")));
    EXPECT_FALSE(database::EscritaDoGatilhoConhecido(QStringLiteral("DOCREC"), QStringLiteral("DOCPAG_OrigemDaFatura")));
    EXPECT_FALSE(database::EscritaDoGatilhoConhecido(QStringLiteral("DOCREC"), QStringLiteral("RegTab_DOCPAG_Ins")));
    const auto log = database::EscritaDoGatilhoConhecido(QStringLiteral("DOCREC"), QStringLiteral("regver_docrec_upd"));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->Tabelas, QStringList{QStringLiteral("RegVer")});
    EXPECT_FALSE(log->AlteraALinha);
}

}
