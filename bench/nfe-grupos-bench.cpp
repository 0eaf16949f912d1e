// The groups of the invoice text of a sale of 990 items, built from rows already read: every
// item's product, ICMS, IPI, PIS and COFINS groups with their rules, the totals, transport,
// billing, payment and additional information; beside the same lines' values formatted raw.
#include "bench/Piso.h"
#include "bench/VendaDaBancada.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "nfe/xml/TabelasNfe.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace nfegruposbench {

int quantos() { return TamanhoDaBancada(990, 5); }

// The sale's rows, read once by the builder's own reading from a server folder of its own.
struct Leitura {
    QTemporaryDir dir;
    nfe::PedidoDeXmlNfe pedido;
    nfe::LinhasXml linhas;
    std::unique_ptr<nfe::EstadoDoConstrutor> estado;
    QString erro;
};

void preparar(db::Connection &geral, db::Connection &c)
{
    bancada::InserirLugaresDaVenda(geral);
    for (const char *sql : {
             "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL, TipoNFe) values ('NFE', 'Nota fiscal eletrônica', '55', null), "
             "('BOL', 'Boleto bancário', null, '15')",
             "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, PAIS) values "
             "(10, 'Silva & Filhos Ltda', '11222333000181', '110042490114', 'Avenida Paulista', '1000', 'Bela Vista', 'São Paulo', 'SP', "
             "'01310100', 'Brasil'), (15, 'Transportes Rápidos Ltda', '11222333000181', '110042490114', 'Rua do Porto', '55', null, "
             "'São Paulo', 'SP', null, 'Brasil')",
         })
        geral.execute(QString::fromUtf8(sql));
    c.beginTransaction();
    for (const char *sql : {
             "delete from FILIAL",
             "insert into FILIAL (FILIAL, DESCFIL, ESTAB, RaizCNPJ, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, AmbienteNFe20, "
             "OptanteSimplesNacional) values ('01', 'Tessela Comércio Ltda', '000191', '12345678', '110042490115', 'Rua Augusta', "
             "'1500', 'Consolação', '01304001', 'São Paulo', 'SP', '1', 'N')",
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01')",
             "insert into CLIENTE (CLIENTE, CONTICMS) values (10, 'S')",
             "insert into REF (Numref, Ident, Unidade, Codipi, Origem, \"CST_IPISaída\") values (1, 'Parafuso sextavado', 'UN', '73181500', '0', '53'), "
             "(2, 'Porca sextavada', 'UN', '73181600', '0', '53'), (3, 'Arruela lisa', 'UN', '73182200', '0', '53'), "
             "(4, 'Rebite', 'UN', '73182300', '0', '53'), (5, 'Pino', 'UN', '73182400', '0', '53')",
             "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, indFinal, IndPres, ALIQICMS, FRETE, "
             "TRANSPORTE, RESPFRETE, QTDETRP, ESPECIE, PESOLIQ, PESOBRT, SITPGTO, VALORLCTO, DATAVENC, VALOR, MeioPagamentoNFe, ComplementoCodobs) values "
             "(1001, 'Venda', '001', '01', '5102', 'NFE', '1', 120, 10, '2025-03-05 14:07:09', '0', '1', 18, 50, 15, '0', 2, 'CAIXA', 10, 11, 'P', "
             "100, '2025-04-05', 50, 'BOL', 'Entregar na doca 2')",
             "insert into DOCRECVC (NUMINT, DATAVENC, VALOR, MeioPagamentoNFe) values (1001, '2025-05-05', 50, 'BOL')",
         })
        c.execute(QString::fromUtf8(sql));
    for (int i = 1; i <= quantos(); ++i) {
        db::Params p;
        p.add(db::Param(QStringLiteral("I"))).setValue(i);
        p.add(db::Param(QStringLiteral("R"))).setValue(1 + i % 5);
        p.add(db::Param(QStringLiteral("Q"))).setValue(1 + i % 7);
        // six kinds of item: taxed, reduced base, ST, exempt, deferred and not taxed by PIS
        p.add(db::Param(QStringLiteral("C"))).setValue(QStringList{"00", "20", "10", "40", "51", "00"}.at(i % 6));
        p.add(db::Param(QStringLiteral("P"))).setValue(i % 6 == 5 ? QStringLiteral("07") : QStringLiteral("01"));
        c.execute(QString::fromUtf8("insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, REDICMS, BASESTRIB, "
                                    "ICMSSTINC, FCP, CST_PIS, BasePIS, \"AlíquotaPIS\", PIS, CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS) values "
                                    "(:I, 1001, :R, :Q, 10.1, :C, 18, 10.1, 1.82, 10, 12.5, 0.43, 0.101, :P, 10.1, 1.65, 0.1667, :P, 10.1, 7.6, 0.7676)"),
                  p);
    }
    c.commit();
}

Leitura &leitura()
{
    // Made once and kept: the builder's state holds the request and the lines by reference.
    static Leitura &l = *[] {
        auto *p = new Leitura;
        Leitura &l = *p;
        const QString conexao = bancada::CriarServidorDaVenda(l.dir.filePath(QStringLiteral("servidor")));
        ui::RecordingPresenter mensagens;
        {
            bancada::ConexaoDaVenda ligacao(conexao);
            try {
                preparar(ModuloDados->Geral, ModuloDados->Empresa);
                l.pedido.Conexao = &ModuloDados->Empresa;
                l.pedido.Numint = 1001;
                l.pedido.Tipo = QStringLiteral("Venda");
                l.pedido.Serie = QStringLiteral("1");
                l.pedido.Fuso = QTimeZone(-3 * 3600);
                l.estado = std::make_unique<nfe::EstadoDoConstrutor>(l.pedido, l.linhas);
                nfe::leitura::LerDocumento(*l.estado);
            } catch (const std::exception &e) {
                l.erro = QString::fromUtf8(e.what());
            }
        }
        l.pedido.Conexao = nullptr; // the groups read nothing more
        return p;
    }();
    return l;
}

// Every group of the document over the rows read, into a new text.
QByteArray montar(const Leitura &l)
{
    nfe::LinhasXml xml;
    nfe::EstadoDoConstrutor e(l.pedido, xml);
    e.Movimento = l.estado->Movimento;
    e.Filial = l.estado->Filial;
    e.Itens = l.estado->Itens;
    e.Vencimentos = l.estado->Vencimentos;
    e.CamposLivres = l.estado->CamposLivres;
    for (const nfe::EscritorRegistrado &w : nfe::EscritoresDoDocumento())
        w.Escrever(e);
    QByteArray texto = xml.Texto();
    // the builder's last check, the layout's lengths over the whole text
    if (const QString longo = nfe::TextoAcimaDoLimite(texto); !longo.isEmpty())
        throw std::runtime_error(longo.toStdString());
    return texto;
}

// The figure: the groups with their rules, as the builder writes them after reading.
void grupos(benchmark::State &estado)
{
    const Leitura &l = leitura();
    if (!l.erro.isEmpty()) {
        estado.SkipWithError(l.erro.toStdString().c_str());
        return;
    }
    qint64 bytes = 0;
    for (auto _ : estado) {
        try {
            bytes = montar(l).size();
        } catch (const std::exception &e) {
            estado.SkipWithError(e.what());
            break;
        }
    }
    estado.counters["xml_KB"] = double(bytes) / 1024;
}

// The floor: the same lines (indent, element, value) taken once from the figure's text, formed
// again raw, without a rule or a lookup, and joined into one UTF-8 text the same way.
void piso(benchmark::State &estado)
{
    const Leitura &l = leitura();
    if (!l.erro.isEmpty()) {
        estado.SkipWithError(l.erro.toStdString().c_str());
        return;
    }
    struct Linha {
        int Brancos;
        QString Tag, Valor;
    };
    std::vector<Linha> linhas;
    static const QRegularExpression elemento(QStringLiteral("^( *)<([A-Za-z0-9]+)>(.*)</\\2>$"));
    try {
        for (const QByteArray &b : montar(l).split('\n')) {
            const QString s = QString::fromUtf8(b).chopped(b.endsWith('\r') ? 1 : 0);
            const auto m = elemento.match(s);
            if (m.hasMatch())
                linhas.push_back({int(m.capturedLength(1)), m.captured(2), m.captured(3)});
            else if (!s.isEmpty())
                linhas.push_back({-1, s, {}});
        }
    } catch (const std::exception &e) {
        estado.SkipWithError(e.what());
        return;
    }
    qint64 bytes = 0;
    for (auto _ : estado) {
        QStringList texto;
        texto.reserve(qsizetype(linhas.size()));
        for (const Linha &x : linhas)
            texto.append(x.Brancos < 0 ? x.Tag : QString(x.Brancos, u' ') + u'<' + x.Tag + u'>' + x.Valor + QStringLiteral("</") + x.Tag + u'>');
        QByteArray r;
        for (const QString &s : texto) {
            r += s.toUtf8();
            r += "\r\n";
        }
        bytes = r.size();
        benchmark::DoNotOptimize(r);
    }
    estado.counters["xml_KB"] = double(bytes) / 1024;
}

} // namespace nfegruposbench

void RegistrarBenchmarksDosGruposDaNota()
{
    RegistrarComPiso("NFe/GruposDe990Itens", nfegruposbench::grupos, nfegruposbench::piso);
}
