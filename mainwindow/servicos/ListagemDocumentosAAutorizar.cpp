#include "mainwindow/servicos/ListagemDocumentosAAutorizar.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

const QStringList kListaDosDocumentos = {
    QStringLiteral("select * from("),
    QStringLiteral("select Docpag.NUMINT as Interno,"),
    QStringLiteral("Local.Local,"),
    QStringLiteral("Local.DESCLOC as Descrição,"),
    QStringLiteral("Docfino.coddoc as Documento /*DCOPAG.CODDOC*/,"),
    QStringLiteral("Docfino.numdoc as Número/*DCOPAG.NUMDOC*/,"),
    QStringLiteral("Docfino.serdoc as Série/*DCOPAG.SERDOC*/,"),
    QStringLiteral("CADASTRO.NUMCAD as  Fornecedor,"),
    QStringLiteral("cadastro.NOMECAD as Nome,"),
    QStringLiteral("FORNEC.CODBANCO as Banco,"),
    QStringLiteral("FORNEC.CONTABANCO as Conta,"),
    QStringLiteral("FORNEC.NUMAGENCIA as Agência,"),
    QStringLiteral("Docfino.Datavenc as Vencimento,"),
    QStringLiteral("Docfino.VALOR as Parcela,"),
    QStringLiteral("Docfino.VALORLCTO as Total,"),
    QStringLiteral("Docfino.Situação"),
    QStringLiteral("from DocfinO"),
    QStringLiteral("inner join cadastro on cadastro.numcad=docfino.numcad"),
    QStringLiteral("left outer join fornec on fornec.FORNECEDOR=CADASTRO.NUMCAD"),
    QStringLiteral("inner join local on local.local=docfino.LOCAL"),
    QStringLiteral("inner join DOCPAG on docpag.NUMINT=docfino.NUMINT"),
    QStringLiteral("where docfino.datavenc between :DataIni and :DataFim"),
    QStringLiteral("and docfino.Sitpgto='P' and docfino.sitautqui='N'"),
    // payables and receivables are numbered apart: the join alone would not keep receivables out
    QStringLiteral("and docfino.fluxo='-'"),
    QStringLiteral(")t"),
    QStringLiteral("/*WHERE*/"),
};

}

TListagemDocumentosAAutorizarVisualizacao::TListagemDocumentosAAutorizarVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("ListagemDocumentosAAutorizarVisualizacao"), QString())
{
    // No handlers of the data module: the listing only reads.
    if (ModuloDados)
        Documentos.setConnection(&ModuloDados->Empresa);
    Documentos.setLockType(db::LockType::ReadOnly);
    Documentos.setCommandTimeout(0);
    Documentos.setSql(kListaDosDocumentos);
    Consultas << &Documentos;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Documentos);
    Relatorio.addDataset(QStringLiteral("Documentos"), Documentos);
    PrepararRelatorio();
    CarregarModeloDoPrograma(QStringLiteral("ListagemDocumentosAAutorizar"), Relatorio);
}

TListagemDocumentosAAutorizar::TListagemDocumentosAAutorizar(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDocumentosAAutorizar"));
    setWindowTitle(QStringLiteral("Listagem de Documentos a Autorizar"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    QStringList campos = kListaDosDocumentos;
    campos.removeLast();
    campos.insert(campos.size() - 1, QStringLiteral("and 1=0"));
    Campos.setSql(campos);
    Campos.open();
    auto *periodo = new QGroupBox(QStringLiteral("Período de vencimento"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *l = new QGridLayout(periodo);
    edtDe = modelos::CampoDeData(periodo, QStringLiteral("edtDe"), 1950);
    edtAte = modelos::CampoDeData(periodo, QStringLiteral("edtAte"), 1950);
    l->addWidget(new QLabel(QStringLiteral("De:"), periodo), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Até:"), periodo), 0, 1);
    l->addWidget(edtDe, 1, 0);
    l->addWidget(edtAte, 1, 1);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(periodo, 4, 0);
    // Kept with the window's own options, under its placement.
    modelos::GuardarDatas(MemoriaLocal, {edtAte, edtDe});
    MemoriaLocal.beforeRestore = [this] { MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName())); };
    Inicializar();
    RestaurarMemorias();
    MemoriaLocal.restore();
}

void TListagemDocumentosAAutorizar::GravarMemorias()
{
    TRelatorioFrp3::GravarMemorias();
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TListagemDocumentosAAutorizar::CriarTelaDeVisualizacao()
{
    return new TListagemDocumentosAAutorizarVisualizacao(ui::mainWindow());
}

void TListagemDocumentosAAutorizar::PassarParametros()
{
    auto *tela = qobject_cast<TListagemDocumentosAAutorizarVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    tela->Documentos.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
    tela->Documentos.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtAte->date(), QTime(0, 0)));
}

void AbrirListagemDocumentosAAutorizar(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDocumentosAAutorizar(ui::mainWindow(), std::move(solicitante)));
}
