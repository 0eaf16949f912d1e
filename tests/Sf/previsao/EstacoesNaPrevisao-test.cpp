// Two workstations, each on a connection of its own, saving documents that realise one forecast
// with "Baixar previsões": the forecast is written off once, by the save that came first; the
// other save is refused naming the forecast and leaves nothing of its document. On either engine.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/ObjetosDoEditor.h"

#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "support/ModuloConectado.h"
#include "../ParametroDaEmpresa.h"

#include <QCheckBox>

#include <memory>

namespace estacoesnaprevisao_teste {

class Editor : public TEdicaoDocFinanceiro {
public:
    Editor() : TEdicaoDocFinanceiro(nullptr, 0, 1, QStringLiteral("DOCPAG")) {}
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

class EstacoesNaPrevisao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarPrevisão", "S"));
        // the other workstation: a login of its own, so a connection of its own on either engine
        login = QStringLiteral("prevista_%1").arg(QCoreApplication::applicationPid());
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
    QVariant Valor(const QString &select) const
    {
        db::Dataset d;
        d.setConnection(outra.get());
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // A forecast of 300 due in May; its number.
    int Previsao()
    {
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALOR, VALORLCTO, VALPREV, HISTORICO) "
                                                       "values ('Previsão', '2026-05-01', '2026-05-30', 300, 300, 300, 'Aluguel previsto')"));
        const int n = Valor(QStringLiteral("max(NUMINT) from DOCPAG")).toInt();
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR, VALPREV) values (%1, '1', 300, 300)").arg(n));
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR, VALPREV) values (%1, 'ADM', '1', 300, 300)").arg(n));
        return n;
    }
    // This workstation's payable realising the forecast, typed and not saved yet.
    static std::unique_ptr<Editor> Realizando(int previsao, const QString &historico)
    {
        auto e = std::make_unique<Editor>();
        EXPECT_FALSE(e->NaoInicializado());
        EXPECT_NE(e->Previsao, nullptr);
        db::Dataset &m = e->TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        m.fieldByName(QStringLiteral("VALORLCTO")).setValue(300.0);
        m.fieldByName(QStringLiteral("HISTORICO")).setValue(historico);
        db::Dataset &cc = *e->Conjunto(QStringLiteral("qryDocpagcc"));
        cc.append();
        cc.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("ADM"));
        cc.fieldByName(QStringLiteral("VALOR")).setValue(300.0);
        cc.fieldByName(QStringLiteral("NUMPREV")).setValue(previsao);
        cc.post();
        e->cbxBaixarPrevisoes->setChecked(true);
        return e;
    }
    static QString Gravar(TEdicaoDocFinanceiro &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    // The other workstation's save, in its own transaction: its payable, its cost-centre row
    // naming the forecast and the write-off. Empty when it committed, else the refusal.
    QString GravarNaOutra(int previsao, const QString &historico)
    {
        try {
            db::TransactionGuard transacao(*outra);
            outra->execute(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO) "
                                             "values ('Comum', '2026-05-11', '2026-05-30', 300, 300, 'P', '%1')")
                               .arg(historico));
            const int n = Valor(QStringLiteral("max(NUMINT) from DOCPAG")).toInt();
            outra->execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR, NUMPREV) values (%1, 'ADM', '1', 300, %2)")
                               .arg(n)
                               .arg(previsao));
            TEdicaoDocFinanceiroPrevisao::ZerarPrevisao(*outra, false, previsao);
            transacao.commit();
            return {};
        } catch (const std::exception &e) {
            return MensagemDaExcecao(e);
        }
    }
    int Documentos(const QString &historico) const
    {
        return Valor(QStringLiteral("count(*) from DOCPAG where HISTORICO = '%1'").arg(historico)).toInt();
    }

    std::unique_ptr<db::Connection> outra;
    QString login;
};

// Both typed their payable from the forecast with its balance; whichever saves second is refused.
TEST_F(EstacoesNaPrevisao, UmaBaixaAOutraGravacaoRecusada)
{
    struct Caso {
        const char *nome;
        bool estaPrimeiro; // this workstation's editor saves first
    };
    for (const Caso &c : {Caso{"the other first", false}, Caso{"this one first", true}}) {
        SCOPED_TRACE(c.nome);
        const int previsao = Previsao();
        const QString recusa = QString::fromUtf8("Previsão %1 já foi baixada").arg(previsao);
        const QString daqui = QStringLiteral("Daqui %1").arg(previsao), dali = QStringLiteral("Dali %1").arg(previsao);
        auto e = Realizando(previsao, daqui);
        if (c.estaPrimeiro) {
            EXPECT_EQ(Gravar(*e), QString());
            EXPECT_EQ(GravarNaOutra(previsao, dali), recusa);
        } else {
            EXPECT_EQ(GravarNaOutra(previsao, dali), QString());
            EXPECT_EQ(Gravar(*e), recusa);
            EXPECT_TRUE(e->TabelaEdicao.isEditing()) << "what was typed stays on the screen";
        }
        // one document saved, the forecast written off once, its forecast amount kept
        EXPECT_EQ(Documentos(daqui), c.estaPrimeiro ? 1 : 0);
        EXPECT_EQ(Documentos(dali), c.estaPrimeiro ? 0 : 1);
        EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCPAGCC where NUMPREV = %1").arg(previsao)).toInt(), 1);
        EXPECT_EQ(Valor(QStringLiteral("VALOR + VALORLCTO from DOCPAG where NUMINT = %1").arg(previsao)).toDouble(), 0.0);
        EXPECT_EQ(Valor(QStringLiteral("VALPREV from DOCPAG where NUMINT = %1").arg(previsao)).toDouble(), 300.0);
        EXPECT_EQ(Valor(QStringLiteral("VALOR from DOCPAGCC where NUMDOC = %1").arg(previsao)).toDouble(), 0.0);
    }
}

} // namespace estacoesnaprevisao_teste
