/*
 * Prints the assets acquired up to a chosen date, either with today's cost centre and place or
 * with the periods that have ended. TListagemDeBens is the options window and
 * TListagemDeBensVisualizacao holds the queries and the page layout; one flag, Historico, selects
 * the variant in both. The window creates the view, replaces the marker in the SQL of Bens
 * according to the check box and then sets :Data. In the historical variant Vigencias is a detail
 * of Bens and follows its current row.
 */
#include "assets/relatorios/ListagensDeBens.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>

namespace listagens_de_bens {

// The condition of the assets still active at the date goes where the marker stands.
const char *const kBensAtuais[] = {
    "select BENS.NUMBEM as Bem, BENS.DESRESBEM as [Descrição], t.CC as [Centro de custo], LCBA9.A09_DESCST as [Descrição do centro de custo],",
    " t.LOC as Local, LOCAL.DESCLOC as [Descrição do local]",
    // today's allocation, whatever the position date
    "from (select NUMBEM, dbo.ObterCentroDeCustoBem(NUMBEM, getdate()) as CC, dbo.ObterLocalBem(NUMBEM, getdate()) as LOC from BENS) t",
    " inner join BENS on BENS.NUMBEM = t.NUMBEM",
    " left outer join LCBA9 on LCBA9.CONTACC = t.CC left outer join LOCAL on LOCAL.LOCAL = t.LOC",
    "where BENS.DTAAQS <= :Data",
    "/*Baixados*/",
    "/*WHERE*/",
    "order by BENS.NUMBEM",
};
// The same date rule and markers as in the other list, so PrepararTelaDeVisualizacao and
// PassarParametros treat both alike. Cost centre and place are absent because the detail band
// prints them per period.
const char *const kBensDoHistorico[] = {
    "select BENS.NUMBEM as Bem, BENS.DESRESBEM as [Descrição] from BENS",
    "where BENS.DTAAQS <= :Data",
    "/*Baixados*/",
    "/*WHERE*/",
    "order by BENS.NUMBEM",
};
// The register's period and each allocation's, with the start of the next one; the period in
// force (no next start) is left out.
const char *const kVigencias =
    "select v.*, LCBA9.A09_DESCST as [Descrição do centro de custo], LOCAL.DESCLOC as [Descrição do local] from ("
    "select b.NUMBEM as Bem, dbo.ObterProximaVigencaBem(b.NUMBEM, b.DTAAQS) as [Vigente até], b.CONTACC as [Centro de custo], "
    "b.LOCAL as Local from BENS b where b.NUMBEM = :Bem "
    "union all select c.NUMBEM, dbo.ObterProximaVigencaBem(c.NUMBEM, c.Data), dbo.ObterCentroDeCustoBem(c.NUMBEM, c.Data), "
    "dbo.ObterLocalBem(c.NUMBEM, c.Data) from BensContacc c where c.NUMBEM = :Bem) v "
    "left outer join LCBA9 on LCBA9.CONTACC = v.[Centro de custo] left outer join LOCAL on LOCAL.LOCAL = v.Local "
    "where v.[Vigente até] is not null order by v.[Vigente até]";

// The count is passed separately because an array decays to a pointer here; callers take it from
// std::size. The text is decoded as UTF-8 since column names such as "Descrição" must match the
// report's expressions.
QStringList Linhas(const char *const *linhas, std::size_t n)
{
    QStringList r;
    for (std::size_t i = 0; i < n; ++i)
        r << QString::fromUtf8(linhas[i]);
    return r;
}

}

using namespace listagens_de_bens;

TListagemDeBensVisualizacao::TListagemDeBensVisualizacao(QWidget *dono, bool historico) : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("ListagemDeBensVisualizacao"));
    // Both datasets are set up even when historico is false; Vigencias then simply stays without
    // SQL and is not added to Consultas.
    for (db::Dataset *d : {&Bens, &Vigencias}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    Bens.setSql(historico ? Linhas(kBensDoHistorico, std::size(kBensDoHistorico)) : Linhas(kBensAtuais, std::size(kBensAtuais)));
    // The name frpCampos is freed and given to Bens, so that the report expressions with that
    // prefix read this query.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Bens);
    Consultas << &Bens;
    const QString titulo = historico ? QString::fromUtf8("Listagem de bens por centro de custo e local - histórico")
                                     : QString::fromUtf8("Listagem de bens por centro de custo e local");
    setWindowTitle(titulo);
    // Coordinates below are laid out for a printable width of 700, the value passed here.
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, titulo, 700);
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        // The options memo runs from 18 to 44, which leaves room for two lines of text inside the
        // band's height of 46.
        t->setBounds(QRectF(0, 20, 700, 46));
        t->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, 700, 26), QStringLiteral("[Outras]")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    report::Band &bem = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndBem"), QRectF(0, 70, 700, 13));
    bem.setDataset(QStringLiteral("frpCampos"));
    // In the current listing the three memos fill the row exactly: 240 + 230 + 230 = 700.
    bem.addMemo(QStringLiteral("detBem"), QRectF(0, 0, 240, 12), QString::fromUtf8("[frpCampos.\"Bem\"] - [frpCampos.\"Descrição\"]"));
    if (!historico) {
        bem.addMemo(QStringLiteral("detCentroCusto"), QRectF(240, 0, 230, 12),
                    QString::fromUtf8("[frpCampos.\"Centro de custo\"] - [frpCampos.\"Descrição do centro de custo\"]"));
        bem.addMemo(QStringLiteral("detLocal"), QRectF(470, 0, 230, 12), QString::fromUtf8("[frpCampos.\"Local\"] - [frpCampos.\"Descrição do local\"]"));
        // The current listing is complete with its single band; what follows builds the period
        // detail.
        return;
    }
    // An asset acquired on 01/01/2022 and reallocated on 01/06/2023 yields two rows: the
    // register's, ending on 01/06/2023, and the allocation's, whose end is null. The outer
    // condition drops the second, so one ended period is printed.
    Vigencias.setSql(QString::fromUtf8(kVigencias));
    // :Bem in the detail query has the name of a column of Bens and is not assigned in
    // PassarParametros; it comes from the master's current row through dtsBens. Renaming that
    // column would break the link.
    Vigencias.setMasterSource(&dtsBens);
    // a union's columns carry no declared type
    Vigencias.addField(QString::fromUtf8("Vigente até"), db::FieldType::DateTime);
    Relatorio.addDataset(QStringLiteral("frpVigencias"), Vigencias);
    Consultas << &Vigencias;
    // Being a detail band, it repeats under each asset, indented by 20 to set the periods apart
    // from the asset's line.
    report::Band &v = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndVigencias"), QRectF(0, 90, 700, 13));
    v.setDataset(QStringLiteral("frpVigencias"));
    v.addMemo(QStringLiteral("detVigenteAte"), QRectF(20, 0, 100, 12),
              QString::fromUtf8("Vigente até [FORMATDATETIME('dd/mm/yyyy', [frpVigencias.\"Vigente até\"])]"));
    v.addMemo(QStringLiteral("detCentroCusto"), QRectF(120, 0, 290, 12),
              QString::fromUtf8("[frpVigencias.\"Centro de custo\"] - [frpVigencias.\"Descrição do centro de custo\"]"));
    v.addMemo(QStringLiteral("detLocal"), QRectF(410, 0, 290, 12), QString::fromUtf8("[frpVigencias.\"Local\"] - [frpVigencias.\"Descrição do local\"]"));
}

TListagemDeBens::TListagemDeBens(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, bool historico)
    : TRelatorioFrp3(dono, false, std::move(solicitante)), Historico(historico)
{
    setObjectName(historico ? QStringLiteral("ListagemDeBensPorCentroDeCustoHistorico") : QStringLiteral("ListagemDeBensPorCentroDeCustoELocal"));
    setWindowTitle(historico ? QString::fromUtf8("Listagem de bens por centro de custo e local - histórico")
                             : QString::fromUtf8("Listagem de bens por centro de custo e local"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // The condition 1=0 returns no rows; the query is opened only for its columns.
    Campos.setSql(QStringLiteral("select NUMBEM, DESRESBEM, CODCTA, CLASSE, PATRIMONIO, SITBEM from BENS where 1=0"));
    Campos.open();
    auto *campos = new QFormLayout;
    edtData = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtData"));
    // The server's date is preferred, so a wrong clock on the workstation does not shift the
    // default; the local date serves when there is no data module.
    edtData->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    campos->addRow(QString::fromUtf8("Data da posição"), edtData);
    cbxMostrarBaixados = new QCheckBox(QString::fromUtf8("Mostrar bens baixados antes desta data"), pgnOpcoes);
    cbxMostrarBaixados->setObjectName(QStringLiteral("cbxMostrarBaixados"));
    campos->addRow(QString(), cbxMostrarBaixados);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(campos, 4, 0, 1, 2);
    // Comes last, once the option controls exist.
    Inicializar();
}

QString TListagemDeBens::DescricaoDasOpcoes()
{
    // The date is taken as the field displays it, and the second line states which assets the
    // check box lets in.
    return QString::fromUtf8("Posição dos bens em ") + edtData->text() +
           (cbxMostrarBaixados->isChecked() ? QString::fromUtf8("\r\nApresentando todos os bens adquiridos antes da data")
                                            : QString::fromUtf8("\r\nApresentando apenas os bens ativos na data"));
}

TVisualizacaoDeRelatorio *TListagemDeBens::CriarTelaDeVisualizacao()
{
    return new TListagemDeBensVisualizacao(ui::mainWindow(), Historico);
}

// Must come before PassarParametros, because it replaces the SQL text that :Data belongs to. The
// marker is consumed by the replacement, so the choice is fixed for that view.
void TListagemDeBens::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TListagemDeBensVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    QStringList sql = tela->Bens.sql();
    // The added text starts with "and" because it continues an existing where clause. For a
    // position on 31/03/2024, an asset written off on 31/03 at midnight is left out and one
    // written off on 01/04 is still listed. With the box checked the marker becomes empty and no
    // write-off date is tested.
    sql.replaceInStrings(QStringLiteral("/*Baixados*/"), cbxMostrarBaixados->isChecked()
                                                             ? QString()
                                                             : QStringLiteral("and (BENS.DATASIT is null or BENS.DATASIT > :Data)"));
    tela->Bens.setSql(sql);
}

void TListagemDeBens::PassarParametros()
{
    // Midnight of the chosen day is the limit for both tests: DTAAQS up to and including it,
    // DATASIT after it.
    if (auto *tela = qobject_cast<TListagemDeBensVisualizacao *>(TelaDeVisualizacao))
        tela->Bens.paramByName(QStringLiteral("Data")).setValue(QDateTime(edtData->date(), QTime(0, 0)));
}

// Differs from the historical class only in the flag handed to the base, which does all the work.
TListagemDeBensPorCentroDeCustoELocal::TListagemDeBensPorCentroDeCustoELocal(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TListagemDeBens(dono, std::move(solicitante), false)
{
}

TListagemDeBensPorCentroDeCustoHistorico::TListagemDeBensPorCentroDeCustoHistorico(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TListagemDeBens(dono, std::move(solicitante), true)
{
}

void AbrirListagemDeBensPorCentroDeCustoELocal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeBensPorCentroDeCustoELocal(ui::mainWindow(), std::move(solicitante)));
}

void AbrirListagemDeBensPorCentroDeCustoHistorico(std::unique_ptr<TSolicitante> solicitante)
{
    // The form has no owner other than the main window passed as its parent.
    MostrarForm(new TListagemDeBensPorCentroDeCustoHistorico(ui::mainWindow(), std::move(solicitante)));
}
