// The DANFE of a sale of 990 items exported to PDF from its data form (the note's record read,
// its invoice text read into the report's rows, the document's tables opened, the pages laid out
// and written), beside the same data form filled raw with rows read before the loop and the
// same pages written.
#include "bench/Piso.h"
#include "bench/VendaDaBancada.h"
#include "Repositorio/core/Dicionario.h"
#include "nfe/impressao/Danfe.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/db/SqliteProvider.h"
#include "platform/report/Export.h"

#include <QDir>
#include <QTemporaryDir>

namespace danfebench {

int quantos() { return TamanhoDaBancada(990, 5); }

struct Servidor {
    QTemporaryDir dir;
    QString conexao, pdf;
};

Servidor &servidor()
{
    static Servidor s = [] {
        Servidor s;
        const QString pasta = s.dir.filePath(QStringLiteral("servidor"));
        s.conexao = bancada::CriarServidorDaVenda(pasta);
        s.pdf = s.dir.filePath(QStringLiteral("danfe.pdf"));
        return s;
    }();
    return s;
}

struct Conexao {
    bancada::ConexaoDaVenda ligacao{servidor().conexao};
    Conexao()
    {
        static bool feito = false;
        if (!feito) {
            Preparar();
            feito = true;
        }
    }

    // The sale, its note's record and the builder's text kept in it.
    static void Preparar()
    {
        bancada::InserirLugaresDaVenda(ModuloDados->Geral);
        for (const char *sql : {
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, PAIS) values "
                 "(10, 'Silva & Filhos Ltda', '11222333000181', '110042490114', 'Avenida Paulista', '1000', 'Bela Vista', 'São Paulo', 'SP', "
                 "'01310100', 'Brasil')",
             })
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
        db::Connection &c = ModuloDados->Empresa;
        c.beginTransaction();
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, RaizCNPJ, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, AmbienteNFe20, "
                 "OptanteSimplesNacional) values ('01', 'Tessela Comércio Ltda', '000191', '12345678', '110042490115', 'Rua Augusta', "
                 "'1500', 'Consolação', '01304001', 'São Paulo', 'SP', '1', 'N')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01')",
                 "insert into CLIENTE (CLIENTE, CONTICMS) values (10, 'S')",
                 "insert into REF (Numref, Ident, Unidade, Codipi, Origem) values (1, 'Parafuso sextavado', 'UN', '73181500', '0'), "
                 "(2, 'Porca sextavada', 'UN', '73181600', '0'), (3, 'Arruela lisa', 'UN', '73182200', '0'), (4, 'Rebite', 'UN', '73182300', '0'), "
                 "(5, 'Pino', 'UN', '73182400', '0')",
                 "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, StatusSEFAZ) values (501, '5', '100')",
                 "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, indFinal, IndPres, ID_DADOSNFE20) "
                 "values (1001, 'Venda', '001', '01', '5102', 'NFE', '1', 120, 10, '2025-03-05 14:07:09', '0', '1', 501)",
             })
            c.execute(QString::fromUtf8(sql));
        bancada::InserirItensDaVenda(c, quantos());
        c.commit();
        nfe::PedidoDeXmlNfe pedido;
        pedido.Conexao = &ModuloDados->EmpresaAdm;
        pedido.Numint = 1001;
        pedido.Tipo = QStringLiteral("Venda");
        pedido.Serie = QStringLiteral("1");
        const auto r = nfe::MontarXmlNfe(pedido);
        db::Params p;
        p.add(db::Param(QStringLiteral("X"))).setValue(QString::fromUtf8(r.Xml));
        p.add(db::Param(QStringLiteral("C"))).setValue(r.Chave);
        c.execute(QStringLiteral("update LoteEnvioNFE set XML_Envio = :X, Chave = :C where ID_DadosNFE = 501"), p);
    }
};

void exportar(TDanfeVisualizacao &tela)
{
    if (!tela.Preparar())
        throw std::runtime_error("a preparação parou");
    report::exportReport(tela.Preparado(), report::ExportType::Pdf, servidor().pdf);
}

// The figure: the print road of the data form, again and again.
void danfe(benchmark::State &estado)
{
    // the built-in layout lies beside the program's dictionary, which a figure run before may
    // have pointed at a folder of its own
    DefinirArquivoDoDicionario(QStringLiteral(TESSELA_BENCH_DICIONARIO));
    Conexao conexao;
    int paginas = 0;
    for (auto _ : estado) {
        try {
            TDanfeV3Visualizacao tela;
            tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
            for (db::Dataset *d : tela.DataSets())
                d->open();
            exportar(tela);
            paginas = tela.Preparado().pageCount();
        } catch (const std::exception &e) {
            estado.SkipWithError(e.what());
            break;
        }
    }
    estado.counters["paginas"] = paginas;
}

// The floor: the same data form, its rows appended straight from values read before the loop,
// the document's tables left closed, the same pages written.
void piso(benchmark::State &estado)
{
    DefinirArquivoDoDicionario(QStringLiteral(TESSELA_BENCH_DICIONARIO));
    Conexao conexao;
    nfe::NotaParaDanfe nota;
    {
        TDanfeV3Visualizacao tela;
        tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
        auto linhas = [](db::Dataset &d) {
            std::vector<QVariantMap> l;
            for (d.first(); !d.eof(); d.next()) {
                QVariantMap m;
                for (int i = 0; i < d.fieldCount(); ++i)
                    m.insert(d.field(i).fieldName(), d.field(i).value());
                l.push_back(m);
            }
            return l;
        };
        nota.Movimento = linhas(tela.Movimento).front();
        nota.Itens = linhas(tela.Itens);
    }
    for (auto _ : estado) {
        try {
            TDanfeV3Visualizacao tela;
            auto encher = [](db::Dataset &d, const std::vector<QVariantMap> &linhas) {
                d.open();
                for (const QVariantMap &m : linhas) {
                    d.append();
                    for (auto it = m.cbegin(); it != m.cend(); ++it)
                        if (!it->isNull())
                            d.fieldByName(it.key()).setValue(*it);
                    d.post();
                }
                d.first();
            };
            encher(tela.Movimento, {nota.Movimento});
            encher(tela.Itens, nota.Itens);
            exportar(tela);
        } catch (const std::exception &e) {
            estado.SkipWithError(e.what());
            break;
        }
    }
}

}

void RegistrarBenchmarksDoDanfe()
{
    RegistrarComPiso("NFe/DanfeDe990ItensEmPdf", danfebench::danfe, danfebench::piso);
}
