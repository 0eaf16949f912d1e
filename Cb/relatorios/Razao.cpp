#include "Cb/relatorios/Razao.h"

#include "Cb/relatorios/Balancete.h"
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
#include "platform/report/Run.h"
#include "platform/ui/MdiHost.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <map>
#include <memory>

namespace razao {

QString ValorDoRazao(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v), 'f', 2);
}

// The period's lines with their counterpart, which the one database function gives every report.
// A line whose entry has one line on the other side takes that line's account in the statement
// itself, by the entry's index; only an entry of several lines on the other side asks the
// function, which the million lines of a year each asked by a statement of its own.
QString LinhasDoPeriodo(const QString &condicoes, bool porLancamentoBancario = false)
{
    return QStringLiteral(
               "select v.A02_CODCTA as Conta, v.Data as Data, v.NUMLCT as Numlct, v.Id as Id, v.Numint as Numint, v.A02_HISTOR as A02_HISTOR,\n"
               "  v.A02_VALOR as A02_VALOR, v.A02_D_C as A02_D_C, x.A02_CODDOC as A02_CODDOC, v.NUMCAD as NUMCAD,\n"
               "  v.[Tipo de contabilização] as TipoCtb, v.[Tipo do documento contabilizado] as TipoDoDocumento,\n"
               "  v.[Documento contabilizado] as Documento, v.[Histórico do documento contabilizado] as HistoricoDoDocumento,\n"
               "  v.[Documento bancário] as DocumentoBancario, v.[Documento bancário por extenso] as DocumentoBancarioPorExtenso,\n"
               "  v.[Documento contabilizado por extenso] as DocumentoPorExtenso, c.NOMECAD as NOMECAD,\n"
               "  (select case when count(*) = 1 then min(o.A02_CODCTA)\n"
               "     when count(*) > 1 then dbo.ObterContraPartida(v.NUMLCT, v.A02_CODCTA, v.A02_VALOR, v.A02_D_C) end\n"
               "   from LCBA2 o where o.A02_NUMLCT = v.NUMLCT and o.A02_D_C = case upper(v.A02_D_C) when 'D' then 'C' when 'C' then 'D' end)\n"
               "  as ContraPartida\n"
               "from %2 v inner join LCBA2 x on x.ID = v.Id left join CADASTRO c on c.NUMCAD = v.NUMCAD\n"
               "where v.NUMPLC = :NUMPLC and v.Data >= :DataIni and v.Data < :DiaSeguinte%1\n"
               "order by v.A02_CODCTA, v.Data, v.NUMLCT, v.Id")
        .arg(condicoes, porLancamentoBancario ? QStringLiteral("LctoContabilPorLancamentoBancario") : QStringLiteral("LctoContabil"));
}

} // namespace razao

using namespace razao;

QString HistoricoDoRazao(const TOrigemDoHistorico &o)
{
    const bool baixa = o.Historico.trimmed() == QStringLiteral("Baixa de adiantamento");
    const QString tipo = o.TipoDeContabilizacao.trimmed();
    QString h = (tipo.isEmpty() || tipo == u"Comum" || baixa) ? o.Historico.trimmed() : tipo;
    if (o.Numint > 0)
        h += baixa ? QString::fromUtf8(" através do documento de ") : QStringLiteral(" do documento de ");
    if (o.Numint > 0 && o.TipoDoDocumento.trimmed() != QString::fromUtf8("Lançamento contábil"))
        h += o.TipoDoDocumento.trimmed();
    h += u' ';
    if (o.Numint > 0)
        h += o.Documento.trimmed() + QString::fromUtf8(" N° Int.: ") + QString::number(o.Numint);
    if (o.Cadastro > 0)
        h += QStringLiteral(" de ") + o.NomeDoCadastro.trimmed() + u' ';
    if (!o.HistoricoDoDocumento.trimmed().isEmpty())
        h += QStringLiteral("ref. a ") + o.HistoricoDoDocumento.trimmed();
    if (!o.DocumentoBancario.trimmed().isEmpty())
        h += QStringLiteral(" pago com ") + o.DocumentoBancarioPorExtenso.trimmed();
    return h.simplified();
}

std::vector<TContaDoRazao> CalcularRazao(db::Connection &conexao, const TPeriodoContabil &periodo, const TOpcoesContabeis &opcoes,
                                         bool porLancamentoBancario)
{
    std::vector<TContaDoRazao> contas;
    std::map<QString, size_t> indice;
    TOpcoesContabeis selecao = opcoes;
    selecao.SoComSaldo = false;
    selecao.SemSaldosAcumulados = false;
    // the ledger sums its own lines: the accounts' openings alone
    for (const TLinhaDoBalancete &l : ContasAnaliticasDoPeriodo(conexao, periodo, selecao, false)) {
        TContaDoRazao c;
        c.Conta = l.Conta;
        c.Descricao = l.Descricao;
        c.Natureza = l.Natureza;
        c.SaldoInicial = l.SaldoInicial;
        indice[c.Conta] = contas.size();
        contas.push_back(c);
    }
    // the reduced codes of the plan's accounts, the ledger's and its counterparts'
    std::map<QString, QString> reduzidos;
    {
        db::Dataset r;
        r.setConnection(&conexao);
        r.setLockType(db::LockType::ReadOnly);
        r.setSql(QStringLiteral("select A01_CODCTA, A01_CODRED from LCBA1 where NUMPLC = :NUMPLC and A01_CODRED is not null"));
        r.paramByName(QStringLiteral("NUMPLC")).setValue(periodo.Plano);
        r.open();
        for (; !r.eof(); r.next())
            reduzidos[r.field(0).asString().trimmed()] = r.field(1).asString().trimmed();
    }
    const auto reduzido = [&reduzidos](const QString &conta) {
        const auto it = reduzidos.find(conta);
        return it == reduzidos.end() ? QString() : it->second;
    };
    for (TContaDoRazao &c : contas)
        c.CodigoReduzido = reduzido(c.Conta);
    QVariantMap valores{{QStringLiteral("NUMPLC"), periodo.Plano},
                        {QStringLiteral("DataIni"), QDateTime(periodo.Inicio, QTime(0, 0))},
                        {QStringLiteral("DataFim"), QDateTime(periodo.Fim, QTime(0, 0))},
                        // whole days, any time of day, on bounds the date's index can seek
                        {QStringLiteral("DiaSeguinte"), QDateTime(periodo.Fim.addDays(1), QTime(0, 0))}};
    const QString condicoes = CondicoesDaLinha(opcoes, valores, QStringLiteral("v"), QStringLiteral("v"));
    db::Dataset q(QStringLiteral("Razao"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(LinhasDoPeriodo(condicoes, porLancamentoBancario));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (db::Param *p = q.params().find(it.key()))
            p->setValue(it.value());
    q.open();
    // the columns found once, not by name on every one of a million lines
    const auto campo = [&q](const char *nome) -> const db::Field & { return q.fieldByName(QLatin1String(nome)); };
    const db::Field &fConta = campo("Conta"), &fData = campo("Data"), &fNumlct = campo("Numlct"), &fId = campo("Id"),
                    &fLado = campo("A02_D_C"), &fValor = campo("A02_VALOR"), &fDocumento = campo("A02_CODDOC"),
                    &fContraPartida = campo("ContraPartida"), &fTipoCtb = campo("TipoCtb"), &fHistorico = campo("A02_HISTOR"),
                    &fTipoDoDocumento = campo("TipoDoDocumento"), &fDocumentoContabilizado = campo("Documento"), &fNomecad = campo("NOMECAD"),
                    &fHistoricoDoDocumento = campo("HistoricoDoDocumento"), &fDocumentoBancario = campo("DocumentoBancario"),
                    &fDocumentoBancarioPorExtenso = campo("DocumentoBancarioPorExtenso"), &fDocumentoPorExtenso = campo("DocumentoPorExtenso"),
                    &fNumint = campo("Numint"), &fNumcad = campo("NUMCAD");
    const auto texto = [](const db::Field &f) { return f.asString().trimmed(); };
    for (q.first(); !q.eof(); q.next()) {
        // the accounts the filter and the options left out keep their lines out too
        const auto it = indice.find(texto(fConta));
        if (it == indice.end())
            continue;
        TContaDoRazao &c = contas[it->second];
        TLinhaDoRazao l;
        l.Data = fData.asDateTime().date();
        l.Lancamento = fNumlct.asInteger();
        l.Id = fId.asInteger();
        l.Lado = texto(fLado).toUpper();
        l.Valor = fValor.asFloat();
        l.Documento = texto(fDocumento);
        l.ContraPartida = texto(fContraPartida);
        l.CodigoReduzidoDaContraPartida = reduzido(l.ContraPartida);
        TOrigemDoHistorico o;
        o.TipoDeContabilizacao = texto(fTipoCtb);
        o.Historico = texto(fHistorico);
        o.TipoDoDocumento = texto(fTipoDoDocumento);
        o.Documento = texto(fDocumentoContabilizado);
        o.NomeDoCadastro = texto(fNomecad);
        o.HistoricoDoDocumento = texto(fHistoricoDoDocumento);
        o.DocumentoBancario = texto(fDocumentoBancario);
        o.DocumentoBancarioPorExtenso = texto(fDocumentoBancarioPorExtenso);
        o.Numint = fNumint.asInteger();
        o.Cadastro = fNumcad.asInteger();
        l.Historico = HistoricoDoRazao(o);
        if (porLancamentoBancario) {
            l.Historico = (o.Historico + u' ' + texto(fDocumentoPorExtenso)).trimmed();
            if (!o.DocumentoBancario.isEmpty())
                l.Historico += QString::fromUtf8(" através de ") + o.DocumentoBancarioPorExtenso;
        }
        c.Debitos += l.Debito();
        c.Creditos += l.Credito();
        l.Saldo = c.SaldoInicial + c.Debitos - c.Creditos;
        c.Linhas.push_back(l);
    }
    q.close();
    if (opcoes.SoMovimento)
        std::erase_if(contas, [](const TContaDoRazao &c) { return c.Linhas.empty(); });
    return contas;
}

// The data form.

namespace razao {

report::Memo &ColunaDoRazao(report::Band &banda, const QString &nome, double x, double y, double largura, const QString &texto,
                            bool direita = false)
{
    report::Memo &m = banda.addMemo(nome, QRectF(x, y, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

QString CampoDoRazao(const char *campo)
{
    return QStringLiteral("[Razao.\"") + QLatin1String(campo) + QStringLiteral("\"]");
}

} // namespace razao

TRazaoVisualizacao::TRazaoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RazaoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Razão"));
    Razao.setLocal(true);
    for (const char *campo : {"Conta", "ContaDescricao", "Data", "Numlct", "Historico", "Obs", "ContraPartida", "Debito", "Credito", "Saldo",
                              "NatSaldo", "TotalDebitos", "TotalCreditos", "Codred"})
        Razao.addField(QLatin1String(campo), db::FieldType::String, 300);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Razao);
    Relatorio.addDataset(QStringLiteral("Razao"), Razao);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndConta"), QRectF(0, 40, 700, 28));
    cab.setCondition(CampoDoRazao("Conta"));
    cab.setRepeatOnEveryPage(true);
    // the account's reduced code before its code and description
    ColunaDoRazao(cab, QStringLiteral("ghdCodred"), 0, 0, 40, CampoDoRazao("Codred"));
    ColunaDoRazao(cab, QStringLiteral("ghdContaDescricao"), 42, 0, 538, CampoDoRazao("ContaDescricao"));
    // an account going on over a page says so in its header there
    ColunaDoRazao(cab, QStringLiteral("ghdContinuacao"), 580, 0, 120, QString(), true);
    auto ultimaConta = std::make_shared<QString>();
    Relatorio.hooks().beginReport = [ultimaConta, antes = Relatorio.hooks().beginReport](report::Run &r) {
        ultimaConta->clear();
        if (antes)
            antes(r);
    };
    Relatorio.hooks().memoValue = [ultimaConta, antes = Relatorio.hooks().memoValue](report::Run &r, report::Memo &m, QString &texto) {
        if (m.name() == u"ghdContinuacao") {
            const QString conta = r.evaluate(CampoDoRazao("Conta")).toString();
            texto = conta == *ultimaConta ? QString::fromUtf8("(continuação)") : QString();
            *ultimaConta = conta;
        }
        if (antes)
            antes(r, m, texto);
    };
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMaster"), QRectF(0, 80, 700, 13));
    det.setDataset(QStringLiteral("Razao"));
    const struct {
        const char *titulo, *memo, *campo;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Data", "mdtData", "Data", 0, 55, false},
        {"Número", "mdtNumero", "Numlct", 57, 40, true},
        {"Histórico", "mdtHistorico", "Historico", 100, 250, false},
        {"Obs", "mdtObs", "Obs", 352, 30, false},
        {"Cód.Red/Cont. Partida", "mdtContraPartida", "ContraPartida", 384, 60, false},
        {"Débito", "mdtDebito", "Debito", 446, 65, true},
        {"Crédito", "mdtCredito", "Credito", 513, 65, true},
        {"Saldo", "mdtSaldo", "Saldo", 580, 95, true},
        {"", "mdtNatSaldo", "NatSaldo", 677, 20, false},
    };
    for (const auto &c : colunas) {
        ColunaDoRazao(cab, QStringLiteral("ghd") + QLatin1String(c.memo).mid(3), c.x, 14, c.largura, QString::fromUtf8(c.titulo), c.direita);
        ColunaDoRazao(det, QLatin1String(c.memo), c.x, 0, c.largura, CampoDoRazao(c.campo), c.direita);
    }
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndFooter"), QRectF(0, 100, 700, 16));
    // a little below the last line, so a text export keeps them on a line of their own
    ColunaDoRazao(rodape, QStringLiteral("grpDebitos"), 446, 2, 65, CampoDoRazao("TotalDebitos"), true);
    ColunaDoRazao(rodape, QStringLiteral("grpCreditos"), 513, 2, 65, CampoDoRazao("TotalCreditos"), true);
}

void TRazaoVisualizacao::Preencher(const std::vector<TContaDoRazao> &contas)
{
    db::Dataset &d = Razao;
    d.close();
    d.open();
    for (const TContaDoRazao &c : contas) {
        const QString codigo = CodigoImpresso(Mascara, c.Conta);
        const QString cabecalho = codigo + u' ' + c.Descricao + (c.Natureza == u"C" ? QStringLiteral(" (Credora)") : QStringLiteral(" (Devedora)"));
        const auto linha = [&](const QString &data, const QString &numero, const QString &historico, const QString &obs, const QString &contra,
                               const QString &debito, const QString &credito, double saldo) {
            d.append();
            d.fieldByName(QStringLiteral("Conta")).setValue(codigo);
            d.fieldByName(QStringLiteral("ContaDescricao")).setValue(cabecalho);
            d.fieldByName(QStringLiteral("Data")).setValue(data);
            d.fieldByName(QStringLiteral("Numlct")).setValue(numero);
            d.fieldByName(QStringLiteral("Historico")).setValue(historico);
            d.fieldByName(QStringLiteral("Obs")).setValue(obs);
            d.fieldByName(QStringLiteral("ContraPartida")).setValue(contra);
            d.fieldByName(QStringLiteral("Debito")).setValue(debito);
            d.fieldByName(QStringLiteral("Credito")).setValue(credito);
            d.fieldByName(QStringLiteral("Saldo")).setValue(ValorDoRazao(saldo));
            d.fieldByName(QStringLiteral("NatSaldo")).setValue(SufixoSaldoContabil(saldo, c.Natureza));
            d.fieldByName(QStringLiteral("TotalDebitos")).setValue(ValorDoRazao(c.Debitos));
            d.fieldByName(QStringLiteral("TotalCreditos")).setValue(ValorDoRazao(c.Creditos));
            d.fieldByName(QStringLiteral("Codred")).setValue(c.CodigoReduzido);
            d.post();
        };
        linha({}, {}, QStringLiteral("SALDO INICIAL"), {}, {}, {}, {}, c.SaldoInicial);
        for (const TLinhaDoRazao &l : c.Linhas)
            linha(l.Data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(l.Lancamento), l.Historico, l.Documento,
                  l.ContraPartida.isEmpty() ? QString() : (l.CodigoReduzidoDaContraPartida + u' ' + CodigoImpresso(Mascara, l.ContraPartida)).trimmed(),
                  ValorDoRazao(l.Debito()),
                  ValorDoRazao(l.Credito()), l.Saldo);
    }
    d.first();
}

TRazao::TRazao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioContabil(dono, QStringLiteral("Razao"), QString::fromUtf8("Razão"), std::move(solicitante))
{
    Concluir();
}

TVisualizacaoDeRelatorio *TRazao::CriarTelaDeVisualizacao()
{
    const TOpcoesContabeis o = OpcoesContabeis();
    periodo_ = PeriodoContabil(o.Inicio, o.Fim);
    auto *v = new TRazaoVisualizacao(ui::mainWindow());
    v->Mascara = periodo_.Mascara;
    return v;
}

void TRazao::AbrirDataSets()
{
    auto *tela = qobject_cast<TRazaoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    tela->Preencher(CalcularRazao(ModuloDados->Empresa, periodo_, OpcoesContabeis()));
}

void AbrirRazao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazao(ui::mainWindow(), std::move(solicitante)));
}
