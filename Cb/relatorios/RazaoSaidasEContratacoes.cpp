#include "Cb/relatorios/RazaoSaidasEContratacoes.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/relatorios/RazaoPorCentroDeCusto.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <map>

namespace saidas_e_contratacoes {

// The journal line of the item's document on the account its category's rule gives for the cost
// centre ("???" filled with the centre's accounting code).
const char kLinha[] =
    "  inner join EVENTO e on e.CONTAEV = it.CategoriaIT\n"
    "  inner join LCBA9 c on c.CONTACC = %1\n"
    "  inner join LctoContabil v on v.Numint = it.NUMINT and v.[TABELA ORIGEM] = '%2'\n"
    "    and v.A02_CODCTA = replace(e.CODCTA, '???', c.CODCONT)\n"
    "  left join REF r on r.Numref = it.NUMREF\n";

const char kColunas[] =
    "select it.BEM as Bem, b.DESRESBEM as Desresbem, it.NUMREF as numref, r.Ident as ident, it.CategoriaIT as Categoria,\n"
    "  e.DESCEVENTO as DESCEVENTO, coalesce(it.VALOR, 0) * coalesce(it.QTDE, 0) + coalesce(it.IPI, 0) * coalesce(it.QTDE, 0) as Valor,\n"
    "  v.NUMLCT, v.Data, v.A02_CODCTA, v.A02_D_C, v.A02_HISTOR, v.NUMCAD, v.Numint, v.Id, v.[Tipo de contabilização] as TipoCtb,\n"
    "  v.[Tipo do documento contabilizado] as TipoDoDocumento, v.[Documento contabilizado] as Documento,\n"
    "  v.[Histórico do documento contabilizado] as HistoricoDoDocumento, v.[Documento bancário] as DocumentoBancario,\n"
    "  v.[Documento bancário por extenso] as DocumentoBancarioPorExtenso, %1 as ContraPartida\n";

QString Consulta(bool genericos, const QString &filtro)
{
    const QString periodo = QStringLiteral("  where datediff(day, :DATAINI, v.Data) >= 0 and datediff(day, v.Data, :DATAFIM) >= 0");
    const QString saidas = QString::fromUtf8(kColunas).arg(QStringLiteral("replace(b.[Contabilização], '??????', e.CODCONT)"))
                           + QStringLiteral("from DOCRECIT it inner join DOCREC d on d.NUMINT = it.NUMINT and d.Tipo = 'Saída'\n"
                                            "  inner join BENS b on b.NUMBEM = it.BEM\n")
                           + QString::fromUtf8(kLinha).arg(QStringLiteral("b.CONTACC"), QStringLiteral("DOCREC")) + periodo;
    const QString servicos = QString::fromUtf8(kColunas).arg(QStringLiteral("f.CODCTA"))
                             + QString::fromUtf8("from DOCPAGIT it inner join DOCPAG d on d.NUMINT = it.NUMINT and d.Tipo = 'Nota de Serviço'\n"
                                                 "  inner join BENS b on b.NUMBEM = it.BEM left join FORNEC f on f.FORNECEDOR = d.FORNECEDOR\n")
                             + QString::fromUtf8(kLinha).arg(QStringLiteral("b.CONTACC"), QStringLiteral("DOCPAG")) + periodo
                             + (genericos ? QString() : QStringLiteral(" and coalesce(r.Tipo, '') <> 'G'"));
    const QString entradas = QString::fromUtf8(kColunas).arg(QStringLiteral("f.CODCTA"))
                             + QStringLiteral("from DOCPAGIT it inner join DOCPAG d on d.NUMINT = it.NUMINT and d.Tipo = 'Entrada'\n"
                                              "  inner join DOCPAGCC cc on cc.NUMDOC = d.NUMINT and cc.CONTAEV = it.CategoriaIT\n"
                                              "  left join BENS b on b.NUMBEM = it.BEM left join FORNEC f on f.FORNECEDOR = d.FORNECEDOR\n")
                             + QString::fromUtf8(kLinha).arg(QStringLiteral("cc.CONTACC"), QStringLiteral("DOCPAG")) + periodo;
    return QStringLiteral("select t.*, a.A01_DESCTA, a.A01_NATCTA, c.NOMECAD from (\n") + saidas + QStringLiteral("\nunion\n") + servicos
           + QStringLiteral("\nunion\n") + entradas
           + QStringLiteral(") t\nleft join LCBA1 a on a.NUMPLC = :NUMPLC and a.A01_CODCTA = t.A02_CODCTA\n"
                            "left join CADASTRO c on c.NUMCAD = t.NUMCAD\nwhere 1 = 1")
           + filtro;
}

std::vector<TInfoCampoFiltro> Campos(bool porCategoria)
{
    const auto campo = [](const char *nome, const char *coluna, db::FieldType tipo, int tamanho) {
        TInfoCampoFiltro c;
        c.Nome = QString::fromUtf8(nome);
        c.NomeCompleto = QString::fromUtf8(coluna);
        c.TipoDado = tipo;
        c.Tamanho = tamanho;
        return c;
    };
    std::vector<TInfoCampoFiltro> r{campo("Bem", "t.[Bem]", db::FieldType::Integer, 0), campo("Numref", "t.[numref]", db::FieldType::Integer, 0),
                                    campo("Número do lançamento", "t.[NUMLCT]", db::FieldType::Integer, 0),
                                    campo("Cadastro", "t.[NUMCAD]", db::FieldType::Integer, 0),
                                    campo(porCategoria ? "Conta contábil" : "A02_Codcta", "t.[A02_CODCTA]", db::FieldType::String, 31)};
    if (porCategoria)
        r.push_back(campo("Categoria", "t.[Categoria]", db::FieldType::String, 21));
    return r;
}

QString Valor(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v), 'f', 2);
}

} // namespace saidas_e_contratacoes

std::vector<TLinhaDaSaida> CalcularSaidasEContratacoes(db::Connection &conexao, const QDate &inicio, const QDate &fim, const QString &filtro,
                                                       bool porCategoria, bool genericos)
{
    QVariantMap valores{{QStringLiteral("DATAINI"), QDateTime(inicio, QTime(0, 0))},
                        {QStringLiteral("DATAFIM"), QDateTime(fim, QTime(0, 0))},
                        {QStringLiteral("NUMPLC"), fim.isValid() ? ObterNumeroPlano(fim) : 0}};
    QString condicao;
    if (!filtro.trimmed().isEmpty()) {
        const TCondicaoParametrizada c = ParametrizarCondicao(MontarFiltroSQL(filtro, saidas_e_contratacoes::Campos(porCategoria)));
        if (!c.texto.trimmed().isEmpty()) {
            condicao = QStringLiteral(" and ") + c.texto;
            for (const auto &v : c.valores)
                valores.insert(v.first, v.second);
        }
    }
    db::Dataset q(QStringLiteral("Razao"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    // the category's list leaves generic products out unless asked; the ledger lists them
    q.setSql(saidas_e_contratacoes::Consulta(!porCategoria || genericos, condicao));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (db::Param *p = q.params().find(it.key()))
            p->setValue(it.value());
    q.open();
    std::vector<TLinhaDaSaida> r;
    std::map<QString, double> saldos;
    db::Dataset saldo(QStringLiteral("Saldo"));
    saldo.setConnection(&conexao);
    saldo.setLockType(db::LockType::ReadOnly);
    // the balance at the close of the day before, so a line on the first day counts once
    saldo.setSql(QStringLiteral("select dbo.FSaldoContaContabil(:Conta, :Vespera) as Saldo"));
    const auto texto = [&q](const char *campo) { return q.fieldByName(QLatin1String(campo)).asString().trimmed(); };
    for (q.first(); !q.eof(); q.next()) {
        TLinhaDaSaida l;
        l.Conta = texto("A02_CODCTA");
        l.DescricaoDaConta = texto("A01_DESCTA");
        l.Natureza = texto("A01_NATCTA");
        l.Categoria = texto("Categoria");
        l.DescricaoDaCategoria = texto("DESCEVENTO");
        l.Bem = q.fieldByName(QStringLiteral("Bem")).asInteger();
        l.DescricaoDoBem = texto("Desresbem");
        l.Numref = q.fieldByName(QStringLiteral("numref")).asInteger();
        l.Produto = texto("ident");
        l.Lancamento = q.fieldByName(QStringLiteral("NUMLCT")).asInteger();
        l.Data = q.fieldByName(QStringLiteral("Data")).asDateTime().date();
        l.Lado = texto("A02_D_C").toUpper();
        l.Valor = q.fieldByName(QStringLiteral("Valor")).asFloat();
        l.ContraPartida = texto("ContraPartida");
        TOrigemDoHistorico h;
        h.TipoDeContabilizacao = texto("TipoCtb");
        h.Historico = texto("A02_HISTOR");
        h.TipoDoDocumento = texto("TipoDoDocumento");
        h.Documento = texto("Documento");
        h.NomeDoCadastro = texto("NOMECAD");
        h.HistoricoDoDocumento = texto("HistoricoDoDocumento");
        h.DocumentoBancario = texto("DocumentoBancario");
        h.DocumentoBancarioPorExtenso = texto("DocumentoBancarioPorExtenso");
        h.Numint = q.fieldByName(QStringLiteral("Numint")).asInteger();
        h.Cadastro = q.fieldByName(QStringLiteral("NUMCAD")).asInteger();
        l.Historico = HistoricoCurtoDoRazao(h);
        auto it = saldos.find(l.Conta);
        if (it == saldos.end()) {
            saldo.close();
            saldo.paramByName(QStringLiteral("Conta")).setValue(l.Conta);
            saldo.paramByName(QStringLiteral("Vespera")).setValue(QDateTime(inicio.addDays(-1), QTime(0, 0)));
            saldo.open();
            it = saldos.emplace(l.Conta, saldo.fieldByName(QStringLiteral("Saldo")).asFloat()).first;
        }
        l.SaldoDaConta = it->second;
        r.push_back(l);
    }
    const auto chave = [porCategoria](const TLinhaDaSaida &l) {
        return porCategoria ? std::make_tuple(l.Categoria, l.Bem, qint64(l.Data.toJulianDay()), qint64(l.Numref), l.Lancamento)
                            : std::make_tuple(l.Conta, l.Bem, qint64(l.Numref), qint64(l.Data.toJulianDay()), l.Lancamento);
    };
    std::stable_sort(r.begin(), r.end(), [&](const TLinhaDaSaida &a, const TLinhaDaSaida &b) { return chave(a) < chave(b); });
    return r;
}

TRazaoSaidasEContratacoesVisualizacao::TRazaoSaidasEContratacoesVisualizacao(bool porCategoria, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono), PorCategoria(porCategoria)
{
    setObjectName(porCategoria ? QStringLiteral("RazaoSaidasEContratacoesPorCategoriaVisualizacao") : QStringLiteral("RazaoSaidasEContratacoesVisualizacao"));
    setWindowTitle(porCategoria ? QString::fromUtf8("Razão - Saídas e contratações de serviço por categoria")
                                : QString::fromUtf8("Razão - Saídas e contratações de serviço"));
    Razao.setLocal(true);
    for (const char *campo : {"Grupo", "Titulo", "Data", "Historico", "Item", "Bem", "Conta", "Debito", "Credito", "Saldo", "Valor", "Total"})
        Razao.addField(QLatin1String(campo), db::FieldType::String, 300);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Razao);
    Relatorio.addDataset(QStringLiteral("Razao"), Razao);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setOrientation(report::Orientation::Landscape);
    const auto campo = [](const char *c) { return QStringLiteral("[Razao.\"") + QLatin1String(c) + QStringLiteral("\"]"); };
    report::Band &grupo = p.addBand(report::BandType::GroupHeader, QStringLiteral("GroupHeader1"), QRectF(0, 40, 1000, 28));
    grupo.setCondition(campo("Grupo"));
    grupo.addMemo(QStringLiteral("ghdTitulo"), QRectF(0, 0, 1000, 12), campo("Titulo"));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("MasterData1"), QRectF(0, 74, 1000, 13));
    det.setDataset(QStringLiteral("Razao"));
    struct TColuna {
        const char *titulo, *memo, *campo;
        double x, largura;
        bool direita;
    };
    const std::vector<TColuna> colunas =
        porCategoria ? std::vector<TColuna>{{"Data", "mdtData", "Data", 0, 55, false},
                                            {"Histórico", "mdtHistorico", "Historico", 57, 280, false},
                                            {"Item", "mdtItem", "Item", 339, 150, false},
                                            {"Bem", "mdtBem", "Bem", 491, 150, false},
                                            {"Conta contábil", "mdtConta", "Conta", 643, 200, false},
                                            {"Valor", "mdtValor", "Valor", 845, 80, true}}
                     : std::vector<TColuna>{{"Data", "mdtData", "Data", 0, 55, false},
                                            {"Histórico", "mdtHistorico", "Historico", 57, 240, false},
                                            {"Item", "mdtItem", "Item", 299, 140, false},
                                            {"Bem", "mdtBem", "Bem", 441, 140, false},
                                            {"Contra partida", "mdtContraPartida", "Conta", 583, 70, false},
                                            {"Débito", "mdtDebito", "Debito", 655, 70, true},
                                            {"Crédito", "mdtCredito", "Credito", 727, 70, true},
                                            {"Saldo", "mdtSaldo", "Saldo", 799, 110, true}};
    for (const TColuna &c : colunas) {
        grupo.addMemo(QStringLiteral("ghd") + QLatin1String(c.memo).mid(3), QRectF(c.x, 14, c.largura, 12), QString::fromUtf8(c.titulo))
            .setAlignment(c.direita ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        det.addMemo(QLatin1String(c.memo), QRectF(c.x, 0, c.largura, 12), campo(c.campo))
            .setAlignment(c.direita ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    }
    if (porCategoria) {
        report::Band &rodape = p.addBand(report::BandType::ReportSummary, QStringLiteral("Footer1"), QRectF(0, 92, 1000, 16));
        rodape.addMemo(QStringLiteral("ftrTotal"), QRectF(845, 2, 80, 12), campo("Total")).setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

void TRazaoSaidasEContratacoesVisualizacao::Preencher(const std::vector<TLinhaDaSaida> &linhas)
{
    db::Dataset &d = Razao;
    d.close();
    d.open();
    double total = 0;
    for (const TLinhaDaSaida &l : linhas)
        total += l.Valor;
    QString grupo;
    double saldo = 0;
    for (const TLinhaDaSaida &l : linhas) {
        const QString conta = CodigoImpresso(Mascara, l.Conta);
        const QString este = PorCategoria ? l.Categoria : l.Conta;
        if (este != grupo) {
            grupo = este;
            saldo = l.SaldoDaConta;
        }
        // the running balance moves by the item's value
        if (l.Lado == u"D")
            saldo += l.Valor;
        else if (l.Lado == u"C")
            saldo -= l.Valor;
        d.append();
        d.fieldByName(QStringLiteral("Grupo")).setValue(este);
        d.fieldByName(QStringLiteral("Titulo"))
            .setValue(PorCategoria ? l.Categoria + QStringLiteral(" - ") + l.DescricaoDaCategoria
                                   : conta + QStringLiteral(" - ") + l.DescricaoDaConta
                                         + (l.Natureza == u"D" ? QStringLiteral(" (Devedora)") : QStringLiteral(" (Credora)"))
                                         + QStringLiteral("  Saldo: ") + saidas_e_contratacoes::Valor(l.SaldoDaConta) + u' '
                                         + SufixoSaldoContabil(l.SaldoDaConta, l.Natureza));
        d.fieldByName(QStringLiteral("Data")).setValue(l.Data.toString(QStringLiteral("dd/MM/yyyy")));
        d.fieldByName(QStringLiteral("Historico")).setValue(l.Historico);
        d.fieldByName(QStringLiteral("Item")).setValue(l.Numref ? QString::number(l.Numref) + u' ' + l.Produto : QString());
        d.fieldByName(QStringLiteral("Bem")).setValue(l.Bem ? QString::number(l.Bem) + u' ' + l.DescricaoDoBem : QString());
        d.fieldByName(QStringLiteral("Conta"))
            .setValue(PorCategoria ? conta + u' ' + l.DescricaoDaConta : l.ContraPartida.isEmpty() ? QString() : CodigoImpresso(Mascara, l.ContraPartida));
        d.fieldByName(QStringLiteral("Debito")).setValue(saidas_e_contratacoes::Valor(l.Lado == u"D" ? l.Valor : 0));
        d.fieldByName(QStringLiteral("Credito")).setValue(saidas_e_contratacoes::Valor(l.Lado == u"C" ? l.Valor : 0));
        d.fieldByName(QStringLiteral("Saldo")).setValue(saidas_e_contratacoes::Valor(saldo) + u' ' + SufixoSaldoContabil(saldo, l.Natureza));
        d.fieldByName(QStringLiteral("Valor")).setValue(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.Valor, 'f', 2));
        d.fieldByName(QStringLiteral("Total")).setValue(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2));
        d.post();
    }
    d.first();
}

TRazaoSaidasEContratacoes::TRazaoSaidasEContratacoes(bool porCategoria, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioContabil(dono, porCategoria ? QStringLiteral("RazaoSaidasEContratacoesPorCategoria") : QStringLiteral("RazaoSaidasEContratacoes"),
                         porCategoria ? QString::fromUtf8("Razão - Saídas e contratações de serviço por categoria")
                                      : QString::fromUtf8("Razão - Saídas e contratações de serviço"),
                         std::move(solicitante), QStringLiteral("edtDatafim")),
      PorCategoria(porCategoria)
{
    if (porCategoria)
        cbxGenerico = Marca(QStringLiteral("cbxGenerico"), QString::fromUtf8("Mostrar produtos genéricos das contratações"), 5);
    Concluir();
    for (QWidget *w : std::initializer_list<QWidget *>{lblFilial, edtFilial, lblObra, edtObra, lblSCP, edtSCP, lblNumcad, edtNumcad,
                                                       edtPaginaInicial, cbxSoMovimento})
        w->hide();
    CamposDoFiltro = saidas_e_contratacoes::Campos(porCategoria);
}

QString TRazaoSaidasEContratacoes::DescricaoDasOpcoes()
{
    const TOpcoesContabeis o = OpcoesContabeis();
    return QString::fromUtf8("Período de: ") + o.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até: ")
           + o.Fim.toString(QStringLiteral("dd/MM/yyyy"));
}

TVisualizacaoDeRelatorio *TRazaoSaidasEContratacoes::CriarTelaDeVisualizacao()
{
    auto *v = new TRazaoSaidasEContratacoesVisualizacao(PorCategoria, ui::mainWindow());
    v->Mascara = ObterMascaraPlano(OpcoesContabeis().Fim);
    return v;
}

void TRazaoSaidasEContratacoes::AbrirDataSets()
{
    auto *tela = qobject_cast<TRazaoSaidasEContratacoesVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    const TOpcoesContabeis o = OpcoesContabeis();
    tela->Preencher(CalcularSaidasEContratacoes(ModuloDados->Empresa, o.Inicio, o.Fim, o.Filtro, PorCategoria, cbxGenerico && cbxGenerico->isChecked()));
}

void AbrirRazaoSaidasEContratacoes(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoSaidasEContratacoes(false, ui::mainWindow(), std::move(solicitante)));
}

void AbrirRazaoSaidasEContratacoesPorCategoria(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoSaidasEContratacoes(true, ui::mainWindow(), std::move(solicitante)));
}
