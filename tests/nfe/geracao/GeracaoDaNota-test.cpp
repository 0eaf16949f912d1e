// The generation on a real company: the number from each counter, the record and its link, the
// file; two workstations at once; and failures in the builder, the file and the commit that
// leave everything as it was. On both engines.
#include "Repositorio/core/Excecoes.h"
#include "nfe/geracao/GeracaoDaNota.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "database/procedures/Numeracao.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>

namespace {

using namespace nfe;

class GeracaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // the records' keys come from the program's numbering procedures
        database::RegistrarProcedimentosDeNumeracao();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        pastaNotas = tmp.caminho(QStringLiteral("notas"));
        QDir().mkpath(pastaNotas);
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (8, 'Silva & Filhos', '12345678000195')"),
                                             false, &ModuloDados->Geral));
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'NF-e', '55'), "
                                                               "('NFC', 'NFC-e', '65')"),
                                             false, &ModuloDados->Geral));
        if (Valor(QStringLiteral("select count(*) from PARFN")).toInt() == 0)
            Executar(QStringLiteral("insert into PARFN default values"));
        for (const char *sql : {
                 "update PARFN set GravarNumeracaoNFPorEstacao = 'N', NumeroNFE = 500",
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, NumeroNFE, NumeroNFCe, NumeroNFESCAN, SerieNFESCAN) "
                 "values ('01', 'Matriz', 'SP', 120, null, 7, 900)",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, CODFIS) values "
                 "(1, 'Venda', 8, '001', '2026-03-02 00:00:00', 'NFE', '1', '5102'), (2, 'Venda', 8, '001', '2026-03-02 00:00:00', 'NFE', '2', '5102'), "
                 "(3, 'Venda', 8, '001', '2026-03-02 00:00:00', 'NFE', '1', '5102'), (4, 'Venda', 8, '001', '2026-03-02 00:00:00', 'NFC', '1', '5102')",
             })
            Executar(QString::fromUtf8(sql));
        Executar(QString::fromUtf8("update FILIAL set [DiretórioNãoAssinadas20] = '%1', [DiretórioNãoAssinadosNFCe] = '%1'").arg(pastaNotas));
    }
    void TearDown() override
    {
        outra.reset();
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }

    // A second workstation: its own login and its own connection to the company.
    db::Connection &OutraEstacao()
    {
        login = QStringLiteral("estacao_nfe_%1").arg(QCoreApplication::applicationPid());
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra->setConnectionString(conexao);
        outra->open();
        return *outra;
    }

    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }

    // The desk's values after it read the branch.
    BalcaoDaNota Balcao(bool nfce = false) const
    {
        BalcaoDaNota b;
        b.NFCe = nfce;
        b.Filial = QStringLiteral("01");
        b.ContadorDaFilial = nfce ? 1 : 120;
        b.ContadorSCAN = 7;
        b.SerieSCAN = QStringLiteral("900");
        b.NumerarNotas = true;
        b.PastaDaGeracao = pastaNotas;
        return b;
    }
    static LinhaDaLista Linha(qint64 numint, qint64 numdoc = 0, const char *status = "0", const char *marca = "N")
    {
        LinhaDaLista l;
        l.NUMINT = numint;
        l.NUMDOC = numdoc;
        l.Tipo = QStringLiteral("Venda");
        l.StatusInterno = QString::fromLatin1(status);
        l.Contigencia = QString::fromLatin1(marca);
        return l;
    }

    // A builder that reads the document as the real one does, on the connection it is given
    // (so inside the generation's transaction), and numbers its text by the run.
    ChamadasDaGeracao Chamadas()
    {
        ChamadasDaGeracao c;
        c.Montar = [this](const PedidoDeXmlNfe &p) {
            db::Dataset d(QStringLiteral("doc"));
            d.setConnection(p.Conexao);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(QStringLiteral("select NUMDOC, SERDOC from %1 where NUMINT = :N").arg(p.Tabela == TabelaDoDocumento::DOCREC ? "DOCREC" : "DOCPAG"));
            d.paramByName(QStringLiteral("N")).setValue(p.Numint);
            d.open();
            ResultadoXmlNfe r;
            const qint64 numero = d.field(0).value().toLongLong();
            r.Chave43 = QStringLiteral("35260312345678000195%1%2%3").arg(p.Modelo).arg(p.Serie.rightJustified(3, u'0')).arg(numero, 9, 10, QLatin1Char('0'))
                        + p.TipoEmissao + QStringLiteral("00000000");
            r.Chave43 = r.Chave43.left(43);
            r.Chave = r.Chave43 + u'7';
            r.Xml = QStringLiteral("<NFe><nNF>%1</nNF><serie>%2</serie><run>%3</run></NFe>\r\n").arg(numero).arg(d.field(1).asString()).arg(++execucoes).toUtf8();
            return r;
        };
        c.Preparar = [](const QString &xml) {
            ResultadoDaPreparacao r;
            r.Mensagem = QStringLiteral("5000 - XML preparado");
            r.XmlPreparado = xml;
            return r;
        };
        c.GravarPrimeiraNFE = [this](qint64 n) { primeiraNFE = n; };
        return c;
    }

    struct Estado {
        QVariant numdoc, link, numeroNFE, serieSCAN, numeroSCAN;
        int registros;
        QStringList arquivos;
        bool operator==(const Estado &) const = default;
    };
    Estado Ler(qint64 numint) const
    {
        return {Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = %1").arg(numint)),
                Valor(QStringLiteral("select ID_DadosNFE20 from DOCREC where NUMINT = %1").arg(numint)),
                Valor(QStringLiteral("select NumeroNFE from FILIAL")),
                Valor(QStringLiteral("select SERDOC from DOCREC where NUMINT = %1").arg(numint)),
                Valor(QStringLiteral("select NumeroNFESCAN from FILIAL")),
                Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(),
                QDir(pastaNotas).entryList(QDir::Files)};
    }
    static QByteArray Conteudo(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString pastaNotas, login;
    std::unique_ptr<db::Connection> outra;
    int execucoes = 0;
    qint64 primeiraNFE = -1;
};

TEST_F(GeracaoNoBanco, NumeroDeCadaContadorEMesmoRegistroNaSegunda)
{
    // the branch's counter 120: the document takes it, the branch keeps 121
    BalcaoDaNota b = Balcao();
    ResultadoDaGeracao r = GerarNota(ModuloDados->Empresa, b, Linha(1), false, Chamadas());
    EXPECT_EQ(r.Numero, 120);
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 1")).toInt(), 120);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 121);
    EXPECT_EQ(b.ContadorDaFilial, 121);
    const qint64 id = r.IdDadosNfe;
    EXPECT_EQ(Valor(QStringLiteral("select ID_DadosNFE20 from DOCREC where NUMINT = 1")).toLongLong(), id);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = %1").arg(id)).toString(), QStringLiteral("1"));
    EXPECT_EQ(Valor(QString::fromUtf8("select [Contigência] from LoteEnvioNFE where ID_DadosNFE = %1").arg(id)).toString(), QStringLiteral("N"));
    const QString chave = Valor(QStringLiteral("select Chave from LoteEnvioNFE where ID_DadosNFE = %1").arg(id)).toString();
    ASSERT_EQ(chave.size(), 44);
    const QString arquivo = pastaNotas + QDir::separator() + chave.left(43) + QStringLiteral("-nfe.xml");
    EXPECT_EQ(r.Arquivo, arquivo);
    EXPECT_EQ(Conteudo(arquivo), r.Xml) << "the file holds the stored text, byte for byte";
    EXPECT_EQ(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE where ID_DadosNFE = %1").arg(id)).toString().toUtf8(), r.Xml);
    EXPECT_EQ(r.Painel.value(0), arquivo + QStringLiteral(" gerado com sucesso!"));
    EXPECT_EQ(r.Painel.value(1), QString());
    EXPECT_TRUE(r.Xml.contains("<nNF>120</nNF>")) << "the builder saw the number inside the transaction";

    // a series with its own counter, 15: the row moves to 16, the branch's is untouched
    Executar(QString::fromUtf8("insert into [NumeraçãoPorSérie] (FILIAL, [Série], [PrxNúmeroNFE]) values ('01', '2', 15)"));
    b.ContadorDaSerie = 15;
    r = GerarNota(ModuloDados->Empresa, b, Linha(2), false, Chamadas());
    EXPECT_EQ(r.Numero, 15);
    EXPECT_EQ(Valor(QString::fromUtf8("select [PrxNúmeroNFE] from [NumeraçãoPorSérie] where [Série] = '2'")).toInt(), 16);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 121);
    b.ContadorDaSerie = 0;

    // contingency SVC (3): the contingency counter and series
    b.TipoEmissao = QStringLiteral("3");
    b.JustificativaContingencia = QString::fromUtf8("Sem comunicação com a SEFAZ de origem");
    b.DataHoraContingencia = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    r = GerarNota(ModuloDados->Empresa, b, Linha(3), true, Chamadas());
    EXPECT_EQ(r.Numero, 7);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFESCAN from FILIAL")).toInt(), 8);
    EXPECT_EQ(Valor(QStringLiteral("select SERDOC from DOCREC where NUMINT = 3")).toString().trimmed(), QStringLiteral("900"));
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 121);
    EXPECT_EQ(Valor(QString::fromUtf8("select [Contigência] from LoteEnvioNFE where ID_DadosNFE = %1").arg(r.IdDadosNfe)).toString(), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("select JustificativaContigencia from LoteEnvioNFE where ID_DadosNFE = %1").arg(r.IdDadosNfe)).toString(),
              b.JustificativaContingencia);
    b.TipoEmissao = QStringLiteral("1");

    // a numbered document keeps its number, no counter moves, and the second generation
    // rewrites the same record, link and file
    const QByteArray antes = Conteudo(arquivo);
    r = GerarNota(ModuloDados->Empresa, b, Linha(1, 120, "9"), false, Chamadas());
    EXPECT_EQ(r.Numero, 120);
    EXPECT_EQ(r.IdDadosNfe, id);
    EXPECT_EQ(Valor(QStringLiteral("select ID_DadosNFE20 from DOCREC where NUMINT = 1")).toLongLong(), id);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 121);
    EXPECT_EQ(b.ContadorDaFilial, 121);
    EXPECT_NE(Conteudo(arquivo), antes);
    EXPECT_EQ(Conteudo(arquivo), r.Xml);
    EXPECT_EQ(QDir(pastaNotas).entryList(QDir::Files).size(), 3) << "no temporary file left";
}

TEST_F(GeracaoNoBanco, NFCeEEstacao)
{
    // the NFC-e's counter starts at 1 when the branch has none
    BalcaoDaNota c = Balcao(true);
    ResultadoDaGeracao r = GerarNota(ModuloDados->Empresa, c, Linha(4), false, Chamadas());
    EXPECT_EQ(r.Numero, 1);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFCe from FILIAL")).toInt(), 2);
    EXPECT_TRUE(r.Arquivo.endsWith(QStringLiteral("-nfce.xml")));
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 120);

    // a branch without its own NF-e counter starts from the company's
    Executar(QStringLiteral("update FILIAL set NumeroNFE = null"));
    BalcaoDaNota b = Balcao();
    r = GerarNota(ModuloDados->Empresa, b, Linha(1), false, Chamadas());
    EXPECT_EQ(r.Numero, 500);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 501);

    // numbered per workstation: the station's counter, written back to the station; a number
    // of a series moves the series' row, which every station shares
    b = Balcao();
    b.NumeracaoPorEstacao = true;
    b.ContadorDaFilial = 50;
    r = GerarNota(ModuloDados->Empresa, b, Linha(3), false, Chamadas());
    EXPECT_EQ(r.Numero, 50);
    EXPECT_EQ(primeiraNFE, 51);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 501);
    Executar(QString::fromUtf8("insert into [NumeraçãoPorSérie] (FILIAL, [Série], [PrxNúmeroNFE]) values ('01', '2', 15)"));
    b.ContadorDaSerie = 15;
    primeiraNFE = -1;
    r = GerarNota(ModuloDados->Empresa, b, Linha(2), false, Chamadas());
    EXPECT_EQ(r.Numero, 15);
    EXPECT_EQ(Valor(QString::fromUtf8("select [PrxNúmeroNFE] from [NumeraçãoPorSérie]")).toInt(), 16);
    EXPECT_EQ(primeiraNFE, -1);

    // a blank series is listed, and counted, as "0"
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, CODFIS) values "
                            "(5, 'Venda', 8, '001', '2026-03-02 00:00:00', 'NFE', null, '5102')"));
    Executar(QString::fromUtf8("insert into [NumeraçãoPorSérie] (FILIAL, [Série], [PrxNúmeroNFE]) values ('01', '0', 30)"));
    b.ContadorDaSerie = 30;
    r = GerarNota(ModuloDados->Empresa, b, Linha(5), false, Chamadas());
    EXPECT_EQ(r.Numero, 30);
    EXPECT_EQ(Valor(QString::fromUtf8("select [PrxNúmeroNFE] from [NumeraçãoPorSérie] where [Série] = '0'")).toInt(), 31);
}

TEST_F(GeracaoNoBanco, StatusQueNaoGeram)
{
    const std::tuple<LinhaDaLista, bool, bool, bool> casos[] = {
        // row, "Numerar notas", contingency, generated
        {Linha(1, 0, "4"), true, false, false},
        {Linha(1, 0, "5"), true, false, false},
        {Linha(1, 0, "7"), true, false, false},
        {Linha(1, 0, "1", "5"), true, false, false},
        {Linha(1, 0, "1", "5"), true, true, true},
        {Linha(1, 0, "0"), false, false, false},
        {Linha(1, 0, "9"), true, false, true},
        {Linha(1, 0, "x"), true, false, true},
    };
    for (const auto &[linha, numerar, contingencia, gera] : casos)
        EXPECT_EQ(GeracaoPermitida(linha, numerar, contingencia), gera) << linha.StatusInterno.toString().toStdString() << linha.Contigencia.toStdString();
    BalcaoDaNota b = Balcao();
    try {
        GerarNota(ModuloDados->Empresa, b, Linha(1, 0, "4"), false, Chamadas());
        ADD_FAILURE() << "status 4 generated";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("O status atual desta NFe não permite que a geração do xml seja executada"));
    }
    // the status is tested where it is written: the list said "1", another desk sent it since
    GerarNota(ModuloDados->Empresa, b, Linha(1), false, Chamadas());
    Executar(QStringLiteral("update LoteEnvioNFE set StatusInterno = '5'"));
    const Estado antes = Ler(1);
    EXPECT_THROW(GerarNota(ModuloDados->Empresa, b, Linha(1, 120, "1"), false, Chamadas()), EErro);
    EXPECT_EQ(Ler(1), antes);
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")).toString(), QStringLiteral("5"));
}

// Two workstations read the branch's counter 120; one generates, then the other: the second
// finds the counter moved, reads it again and takes 121.
TEST_F(GeracaoNoBanco, DuasEstacoesNuncaTomamOMesmoNumero)
{
    db::Connection &segunda = OutraEstacao();
    BalcaoDaNota a = Balcao(), b = Balcao();
    const ResultadoDaGeracao ra = GerarNota(ModuloDados->Empresa, a, Linha(1), false, Chamadas());
    const ResultadoDaGeracao rb = GerarNota(segunda, b, Linha(2), false, Chamadas());
    EXPECT_EQ(ra.Numero, 120);
    EXPECT_EQ(rb.Numero, 121);
    EXPECT_EQ(b.ContadorDaFilial, 122);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 122);
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct NUMDOC) from DOCREC where NUMINT in (1, 2)")).toInt(), 2);
}

// Two desks list one document without a record; both generate it: one record, the second
// desk's generation updates the first's.
TEST_F(GeracaoNoBanco, DuasMesasUmDocumentoUmRegistro)
{
    db::Connection &segunda = OutraEstacao();
    BalcaoDaNota a = Balcao(), b = Balcao();
    const ResultadoDaGeracao ra = GerarNota(ModuloDados->Empresa, a, Linha(1), false, Chamadas());
    const ResultadoDaGeracao rb = GerarNota(segunda, b, Linha(1), false, Chamadas());
    EXPECT_EQ(rb.IdDadosNfe, ra.IdDadosNfe);
    EXPECT_EQ(rb.Numero, 120) << "the number the first desk gave";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 121);
    EXPECT_EQ(Valor(QStringLiteral("select ID_DadosNFE20 from DOCREC where NUMINT = 1")).toLongLong(), ra.IdDadosNfe);
}

// A failure in the builder, in the component's preparation, in the file or at the commit:
// counters, document, record, link and folder as before; on a first generation and on a
// second one.
TEST_F(GeracaoNoBanco, FalhaNaoDeixaNada)
{
    enum Falha { Construtor, Preparacao, Arquivo, Commit };
    const auto comFalha = [this](Falha f) {
        ChamadasDaGeracao c = Chamadas();
        if (f == Construtor)
            c.Montar = [](const PedidoDeXmlNfe &) {
                ResultadoXmlNfe r;
                r.Recusa = QString::fromUtf8("O item 2 não tem CFOP");
                return r;
            };
        if (f == Preparacao)
            c.Preparar = [](const QString &) {
                ResultadoDaPreparacao r;
                r.Mensagem = QStringLiteral("7321 - Falha no schema XML");
                return r;
            };
        if (f == Commit)
            c.AntesDoCommit = [] { throw EErro(QStringLiteral("queda da conexão")); };
        return c;
    };
    for (bool segunda : {false, true}) {
        if (segunda) {
            BalcaoDaNota b = Balcao();
            GerarNota(ModuloDados->Empresa, b, Linha(1), false, Chamadas());
        }
        for (Falha f : {Construtor, Preparacao, Arquivo, Commit}) {
            SCOPED_TRACE(testing::Message() << "falha " << f << (segunda ? " na segunda geração" : " na primeira"));
            BalcaoDaNota b = Balcao();
            if (segunda)
                b.ContadorDaFilial = 121;
            if (f == Arquivo)
                b.PastaDaGeracao = pastaNotas + QStringLiteral("/nao-existe");
            const BalcaoDaNota antesDoBalcao = b;
            const Estado antes = Ler(1);
            const QVariant xml = Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE"));
            const QStringList arquivos = QDir(pastaNotas).entryList(QDir::Files);
            const QByteArray conteudo = arquivos.isEmpty() ? QByteArray() : Conteudo(pastaNotas + u'/' + arquivos.first());
            try {
                GerarNota(ModuloDados->Empresa, b, Linha(1, segunda ? 120 : 0, segunda ? "1" : "0"), false, comFalha(f));
                ADD_FAILURE() << "generated";
            } catch (const ERecusaDaPreparacao &e) {
                EXPECT_EQ(f, Preparacao);
                EXPECT_EQ(e.Mensagem, QStringLiteral("7321 - Falha no schema XML"));
                EXPECT_EQ(e.Painel.value(1), e.Mensagem);
            } catch (const EErro &e) {
                if (f == Construtor)
                    EXPECT_EQ(e.Mensagem(), QString::fromUtf8("O item 2 não tem CFOP"));
                if (f == Arquivo)
                    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("nao-existe"))) << e.Mensagem().toStdString();
            }
            EXPECT_EQ(Ler(1), antes);
            EXPECT_EQ(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")), xml);
            EXPECT_EQ(QDir(pastaNotas).entryList(QDir::Files), arquivos);
            if (!arquivos.isEmpty())
                EXPECT_EQ(Conteudo(pastaNotas + u'/' + arquivos.first()), conteudo);
            EXPECT_EQ(b.ContadorDaFilial, antesDoBalcao.ContadorDaFilial);
        }
    }
}

} // namespace
