/*
 * Prints the romaneios of one print state, each with its invoice lines and freight figures, and
 * afterwards offers to record the job. The window puts the state into :SITIMP; the romaneio query
 * is then the master whose current row the item and freight queries follow through :Numrom. While
 * the report runs, hooks on the band or object called detRomaneio gather the numbers into
 * NumerosImpressos, provided ListaDeImpressos is set. AntesDeImprimir sets that flag and
 * AposImprimir drops it, then passes the gathered numbers on to be registered.
 */
#include "CTE/frete/impressao/ImpressaoRomaneio.h"

#include "CTE/frete/impressao/LeiauteDasImpressoes_p.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTabWidget>

namespace frete {

// The left joins keep a romaneio whose client has no record; its client columns come out empty.
// The freight split counts distinct suppliers: 900.00 over items of three suppliers gives 300.00,
// and with no items nullif and coalesce turn the divisor into 1, leaving 900.00 whole. The freight
// by weight is 0 when the weights are missing or add up to 0, which also avoids a division by
// zero.
QString SqlDosRomaneiosImpressos()
{
    // the split over every item, billed or not, as the generation takes it
    return QString::fromUtf8(
        "select * from (select R.*, CL.SIGLACLI as Siglacli, C.NOMECAD as [Nome do cliente], C.ENDERECO as endereco, C.NUMERO as numero, "
        "C.COMPLEMENTO as complemento, C.BAIRRO as bairro, C.TELEFONE as telefone, C.CIDADE as cidade, C.ESTADO as estado, C.CEP as cep, "
        "C.FAX as fax, C.CGCCPF as cgccpf, C.INSCEST as inscest, "
        "coalesce(R.ValorFrete, 0) * 1.0 / coalesce(nullif((select count(distinct I.Fornecedor) from Romaneioit I where I.Romaneio = R.Numrom), 0), 1) "
        "as [Rateio frete], "
        "case when (select sum(I.Peso) from Romaneioit I where I.Romaneio = R.Numrom) > 0 then coalesce(R.ValorFrete, 0) * 1.0 / "
        "(select sum(I.Peso) from Romaneioit I where I.Romaneio = R.Numrom) else 0 end as [Frete peso] "
        "from Romaneio R left join CLIENTE CL on CL.CLIENTE = R.Cliente "
        "left join TabelasQVR..CADASTRO C on C.NUMCAD = R.Cliente) t\n"
        "where Sitimp = :SITIMP\n"
        "order by Numrom");
}

// The ICMS rate comes from the supplier's state row: ICMSI when supplier and client share a state,
// ICMS otherwise, 0 when there is no such row. AdValoren is a percentage of the invoice value, so
// 10,000.00 at 0.3 gives 30.00. Items without a document read number 0 and therefore sort first.
QString SqlDosFornecedoresImpressos()
{
    // "Valor CT" is the value of the item's document, the one billed; none yet reads 0
    return QString::fromUtf8(
        "select I.*, F.ESTADO as UFFor, C.ESTADO as UFCli, "
        "coalesce(case when upper(rtrim(F.ESTADO)) = upper(rtrim(C.ESTADO)) then E.ICMSI else E.ICMS end, 0) as ICMS, "
        "F.NOMECAD as [Nome do fornecedor], coalesce(D.NUMDOC, 0) as [Número do CT], "
        "coalesce(I.Valor, 0) * coalesce(R.AdValoren, 0) / 100 as [Ad Valoren do item], coalesce(D.VALORLCTO, 0) as [Valor CT] "
        "from Romaneioit I inner join Romaneio R on R.Numrom = I.Romaneio "
        "left join TabelasQVR..CADASTRO F on F.NUMCAD = I.Fornecedor left join TabelasQVR..CADASTRO C on C.NUMCAD = R.Cliente "
        "left join DOCREC D on D.NUMINT = I.NUMINT left join TabelasQVR..Estados E on E.Estado = F.ESTADO "
        "where I.Romaneio = :Numrom order by coalesce(D.NUMDOC, 0), I.Fornecedor, I.ID");
}

}

// The datasets are set up before the page because the bands and memos name them in their
// expressions.
TImpressaoRomaneioIMVisualizacao::TImpressaoRomaneioIMVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    using namespace frete::leiaute;
    setObjectName(QStringLiteral("ImpressaoRomaneioIMVisualizacao"));
    // Without ModuloDados the queries and the layout are still built, just with no connection
    // behind them.
    if (ModuloDados) {
        Romaneios.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Romaneios);
    }
    Romaneios.setLockType(db::LockType::ReadOnly);
    Romaneios.setCommandTimeout(90);
    Romaneios.setSql(frete::SqlDosRomaneiosImpressos());
    Consultas << &Romaneios;
    // The name frpCampos is freed and given to the romaneio query, so that expressions such as
    // [frpCampos."Numrom"] read the romaneio being printed.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Romaneios);
    // Nothing here sets :Numrom; it carries the name of the master's column, and the lines follow
    // the current romaneio.
    Fornecedores = &CriarDataSetFilho(&Romaneios, QStringLiteral("Fornecedores"), frete::SqlDosFornecedoresImpressos());
    if (ModuloDados)
        ModuloDados->LigarDataSet(*Fornecedores);
    // the split over every item of the romaneio, billed or not, as the generation takes it
    CriarDataSetFilho(&Romaneios, QStringLiteral("RateioFrete"),
                      QStringLiteral("select R.ValorFrete, (select count(distinct I.Fornecedor) from Romaneioit I where I.Romaneio = R.Numrom) "
                                     "as Fornecedores, coalesce(R.ValorFrete, 0) * 1.0 / coalesce(nullif((select count(distinct I.Fornecedor) "
                                     "from Romaneioit I where I.Romaneio = R.Numrom), 0), 1) as [Rateio frete] from Romaneio R where R.Numrom = :Numrom"));
    // The left join keeps a romaneio without items, which then reads a total weight and a freight
    // by weight of 0.
    CriarDataSetFilho(&Romaneios, QStringLiteral("FretePeso"),
                      QStringLiteral("select coalesce(P.Peso, 0) as [Peso total], R.ValorFrete as [Valor frete], "
                                     "case when P.Peso > 0 then coalesce(R.ValorFrete, 0) * 1.0 / P.Peso else 0 end as [Frete peso] "
                                     "from Romaneio R left join (select I.Romaneio, sum(I.Peso) as Peso from Romaneioit I group by I.Romaneio) P "
                                     "on P.Romaneio = R.Numrom where R.Numrom = :Numrom"));
    // This one has no master, so its data do not depend on the romaneio being printed.
    CriarDataSetFilho(nullptr, QStringLiteral("Empresa"),
                      QStringLiteral("select RAZAO_SOC as razao_soc, CGC as cgc, INSCRICAO as inscricao, ENDERECO as endereco, CIDADE as cidade, "
                                     "ESTADO as estado, CEP as cep from PEMPRESA"));

    // The bands share this width; the last column starts at 676 and is 84 wide, ending exactly at
    // 760.
    const double largura = 760;
    report::Page &pagina = PaginaSimples(Relatorio, report::Orientation::Landscape);
    // The band's name is part of the logic: the window's hooks look for detRomaneio to learn which
    // romaneios printed, so renaming it would leave their list empty.
    report::Band &romaneio = pagina.addBand(report::BandType::MasterData, QStringLiteral("detRomaneio"), QRectF(0, 20, largura, 58));
    romaneio.setDataset(QStringLiteral("frpCampos"));
    const auto campo = [](const char *c) { return QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(c)); };
    Texto(romaneio, "memRomaneio", 0, 0, 180, QStringLiteral("Romaneio: ") + campo("Numrom"));
    Texto(romaneio, "memCliente", 190, 0, 400, QStringLiteral("Cliente: ") + campo("Cliente") + QStringLiteral(" - ") + campo("Nome do cliente"));
    // The field name in this text is what DatasSemHora searches for to give the memo its date
    // format.
    Texto(romaneio, "memEmbarque", 600, 0, 160, QStringLiteral("Embarque: %1").arg(campo("Embarque")));
    Texto(romaneio, "memVeiculo", 0, 14, 180, QString::fromUtf8("Veículo: ") + campo("TipoVeiculo"));
    Texto(romaneio, "memPlaca", 190, 14, 150, QStringLiteral("Placa: ") + campo("UFPlaca") + campo("Placa"));
    Texto(romaneio, "memMotorista", 350, 14, 240, QStringLiteral("Motorista: ") + campo("Motorista"));
    Texto(romaneio, "memVestrol", 600, 14, 160, QStringLiteral("Vestrol: ") + campo("Vestrol"));
    Texto(romaneio, "memValorFrete", 0, 28, 180, QStringLiteral("Valor do frete: ") + Moeda(campo("ValorFrete")));
    Texto(romaneio, "memRateio", 190, 28, 250, QStringLiteral("Rateio do frete: ") + Moeda(campo("Rateio frete")));
    // Four decimals because the rate can be small: 500.00 over 40,000 of weight is 0.0125, which
    // two decimals would cut to 0.01.
    Texto(romaneio, "memFretePeso", 450, 28, 250, QStringLiteral("Frete peso: ") + Numero(campo("Frete peso"), "#,##0.0000"));
    // One table places both the headings and the item memos, so a column moved or resized here
    // stays aligned in the two bands. The name must be unique, since it becomes the memo's name
    // after Cab or Det.
    const struct {
        const char *nome, *titulo, *expressao;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Data", "Data", "[frpFornecedores.\"Dataemi\"]", 0, 64, false},
        {"NFiscal", "N.Fiscal", "[frpFornecedores.\"Numdoc\"]", 66, 60, true},
        {"Vol", "Vol", "[frpFornecedores.\"Volume\"]", 128, 40, true},
        {"Peso", "Peso", "[FORMATFLOAT('#,##0.000', [frpFornecedores.\"Peso\"])]", 170, 70, true},
        {"ValorNF", "Valor NF", "[FORMATFLOAT('#,##0.00', [frpFornecedores.\"Valor\"])]", 242, 80, true},
        {"Fornecedor", "Fornecedor", "[frpFornecedores.\"Nome do fornecedor\"]", 330, 170, false},
        {"Material", "Material", "[frpFornecedores.\"Material\"]", 502, 100, false},
        {"AdValoren", "Ad Valoren", "[FORMATFLOAT('#,##0.00', [frpFornecedores.\"Ad Valoren do item\"])]", 604, 70, true},
        {"ValorCT", "Valor CT", "[FORMATFLOAT('#,##0.00', [frpFornecedores.\"Valor CT\"])]", 676, 84, true},
    };
    // The headings sit inside the romaneio's own band, at height 44, and so come out again above
    // the items of the next romaneio.
    for (const auto &c : colunas)
        Negrito(Texto(romaneio, (QStringLiteral("Cab") + QLatin1String(c.nome)).toLatin1().constData(), c.x, 44, c.largura,
                      QString::fromUtf8(c.titulo), c.direita));
    report::Band &itens = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndFornecedores"), QRectF(0, 90, largura, 13));
    itens.setDataset(QStringLiteral("frpFornecedores"));
    for (const auto &c : colunas)
        Texto(itens, (QStringLiteral("Det") + QLatin1String(c.nome)).toLatin1().constData(), c.x, 0, c.largura, QString::fromUtf8(c.expressao),
              c.direita);
    report::Band &rodape = pagina.addBand(report::BandType::PageFooter, QStringLiteral("bndRodape"), QRectF(0, 500, largura, 28));
    report::Memo &notas = Texto(rodape, "memNotas", 0, 0, 300, QStringLiteral("NOTAS IMPORTANTES:"));
    QFont arial = notas.font();
    arial.setFamily(QStringLiteral("Arial"));
    notas.setFont(arial);
    // Has to follow the creation of the memos, as it goes through those already on the page.
    EmCourier(pagina);
    DatasSemHora(pagina);
    // EmCourier has just changed this memo along with the others, so its Arial is put back
    // afterwards; set earlier alone, it would be lost.
    notas.setFont(arial);
}

TImpressaoRomaneioIM::TImpressaoRomaneioIM(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ImpressaoRomaneioIM"));
    setWindowTitle(QString::fromUtf8("Emissão de romaneios"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // Opened for its columns; the rows that print come from the query of the preview.
    Campos.setSql(QStringLiteral("select Cliente, Embarque, Numrom from Romaneio where Numrom = -1"));
    Campos.open();
    cbxReimpressao = new QCheckBox(QString::fromUtf8("Reimpressão"), pgnOpcoes);
    cbxReimpressao->setObjectName(QStringLiteral("cbxReimpressao"));
    cbxReimpressao->setToolTip(QString::fromUtf8("Imprimir apenas os já impressos"));
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(cbxReimpressao, 4, 0);
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    if (pnlCampos)
        pnlCampos->hide();
    Inicializar();
    // Done after Inicializar, so the window opens on the romaneios still waiting whatever state
    // the box had by then.
    cbxReimpressao->setChecked(false);
}

// The hooks hold plain pointers to this window and to the preview, so this window has to outlive
// any run of that report.
TVisualizacaoDeRelatorio *TImpressaoRomaneioIM::CriarTelaDeVisualizacao()
{
    NumerosImpressos.clear();
    ListaDeImpressos = false;
    auto *tela = new TImpressaoRomaneioIMVisualizacao(ui::mainWindow());
    // a romaneio counts as printed when its object "detRomaneio" prints: a stored model
    // without one registers none
    const auto anotar = [this, tela] {
        if (!ListaDeImpressos || !tela->Romaneios.isActive() || tela->Romaneios.eof())
            return;
        const int numero = tela->Romaneios.fieldByName(QStringLiteral("Numrom")).asInteger();
        // Both hooks can report the same romaneio, and the count shown in the question must not
        // grow with it: 12, 15, 12 is two romaneios.
        if (!NumerosImpressos.contains(numero))
            NumerosImpressos << numero;
    };
    const auto ehDetRomaneio = [](const QString &nome) { return nome.compare(QLatin1String("detRomaneio"), Qt::CaseInsensitive) == 0; };
    // Each hook set below keeps the one it replaces and calls it first, so behaviour already
    // attached to the report goes on working.
    report::ReportHooks &h = tela->Relatorio.hooks();
    // each pass of the layout starts the list again
    h.beginReport = [this, antes = h.beginReport](report::Run &r) {
        if (antes)
            antes(r);
        NumerosImpressos.clear();
    };
    h.beforeBand = [anotar, ehDetRomaneio, antes = h.beforeBand](report::Run &r, report::Band &banda, bool &imprimir) {
        if (antes)
            antes(r, banda, imprimir);
        // Read after the earlier hook has run, so a band which that hook suppressed does not count
        // as printed.
        if (imprimir && ehDetRomaneio(banda.name()))
            anotar();
    };
    // Covers a model in which detRomaneio is an object inside a band and not the band itself.
    h.beforeObject = [anotar, ehDetRomaneio, antes = h.beforeObject](report::Run &r, report::ReportObject &objeto) {
        if (antes)
            antes(r, objeto);
        if (ehDetRomaneio(objeto.name()))
            anotar();
    };
    return tela;
}

void TImpressaoRomaneioIM::PassarParametros()
{
    // The cast relies on CriarTelaDeVisualizacao building this very type. "J" selects the
    // romaneios already printed, "I" those still waiting.
    if (auto *tela = static_cast<TImpressaoRomaneioIMVisualizacao *>(ObterTelaDeVisualizacao()))
        tela->Romaneios.paramByName(QStringLiteral("SITIMP")).setValue(cbxReimpressao->isChecked() ? QStringLiteral("J") : QStringLiteral("I"));
}

void TImpressaoRomaneioIM::AntesDeImprimir()
{
    NumerosImpressos.clear();
    // a reprint keeps no list and never asks
    ListaDeImpressos = !cbxReimpressao->isChecked();
}

void TImpressaoRomaneioIM::AposImprimir(bool ok)
{
    // Both members are copied and reset before any return, so no way out leaves the flag set for a
    // later run.
    const QList<int> numeros = NumerosImpressos;
    const bool lista = ListaDeImpressos;
    NumerosImpressos.clear();
    ListaDeImpressos = false;
    // a preview, an export or a job that printed nothing records nothing
    if (!ok || !lista)
        return;
    // The order of the two tests matters: the question appears even for 0 romaneios, and a Yes
    // with an empty list stops here before the registration.
    if (Perguntar(QStringLiteral("Foram impressos %1 romaneios. Você deseja registrar a impressão ?").arg(numeros.size()), pbSimNao) != rpSim
        || numeros.isEmpty())
        return;
    sf::RegistrarImpressao(ModuloDados->Empresa, QStringLiteral("Romaneio"), numeros, QStringLiteral("Numrom"), true);
}

namespace frete {

void AbrirImpressaoRomaneioIM(std::unique_ptr<TSolicitante> solicitante)
{
    // An EAbort ends the opening without a message, while other standard exceptions are shown here
    // and do not reach the caller.
    try {
        MostrarForm(new TImpressaoRomaneioIM(ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

}
