#include "PD/valor/RelValorResumido.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace pd {

namespace {

const char *const kCamposDoResumido =
    "select l.LOCAL as LOCAL, r.TIPREF as TIPREF, r.FORNECEDOR as FORNECEDOR, l.FILIAL as FILIAL from REF r cross join LOCAL l where 1 = 0";

QString tituloDoResumido(TVarianteDoResumido v)
{
    return v == TVarianteDoResumido::PorFilial ? QStringLiteral("Valor de estoque resumido por filial")
                                               : QStringLiteral("Valor de estoque resumido por local");
}


}

TValorResumidoVisualizacao::TValorResumidoVisualizacao(QWidget *dono, TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes)
    : TVisualizacaoDoEstoque(dono,
                             variante == TVarianteDoResumido::PorFilial ? QStringLiteral("ValorDeEstoqueResumidoPorFilialVisualizacao")
                                                                        : QStringLiteral("ValorDoEstoqueResumidoPorLocalVisualizacao"),
                             tituloDoResumido(variante)),
      variante_(variante), opcoes_(opcoes)
{
    Ligar(Estoque, ConsultaDoResumido(variante, opcoes.EstoqueAtual, {}), QStringLiteral("Resumido"), report::Orientation::Portrait,
          QStringLiteral("Arial"), 16, 700);
    Estoque.setCommandTimeout(0);
}

const std::vector<TLinhaDoResumido> &TValorResumidoVisualizacao::Resumido()
{
    if (!calculado_) {
        resumido_ = CalcularResumido(variante_, opcoes_, LinhasLidas(Estoque));
        calculado_ = true;
    }
    return resumido_;
}

QStringList TValorResumidoVisualizacao::TextoDasLinhas() { return TextoDoResumido(Resumido()); }

TValorResumido::TValorResumido(QWidget *dono, TVarianteDoResumido variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono,
                          variante == TVarianteDoResumido::PorLocal ? QStringLiteral("ValorDoEstoqueResumidoPorLocal")
                                                                    : QStringLiteral("ValorDeEstoqueResumidoPorFilial"),
                          tituloDoResumido(variante), kCamposDoResumido, std::move(solicitante)),
      variante_(variante)
{
    const bool local = variante == TVarianteDoResumido::PorLocal;
    auto *caixa = new QGroupBox(pgnOpcoes);
    caixa->setObjectName(QStringLiteral("grpOpcoesDoResumido"));
    auto *l = new QGridLayout(caixa);
    NaPagina(caixa);
    cbxEstoqueAtual = new QCheckBox(QStringLiteral("Considerar Estoque &atual"), caixa);
    cbxEstoqueAtual->setObjectName(QStringLiteral("cbxEstoqueAtual"));
    edtData = modelos::CampoDeData(caixa, QStringLiteral("edtData"), 1950);
    edtData->setDate(Hoje());
    auto *rData = new QLabel(QStringLiteral("Data:"), caixa);
    rData->setBuddy(edtData);
    l->addWidget(cbxEstoqueAtual, 0, 0, 1, 2);
    l->addWidget(rData, 1, 0);
    l->addWidget(edtData, 1, 1);
    LembrarMarca(cbxEstoqueAtual);
    modelos::GuardarDatas(MemoriaLocal, {edtData});
    if (local) {
        cbxTotalizar = new QComboBox(caixa);
        cbxTotalizar->setObjectName(QStringLiteral("cbxTotalizar"));
        cbxTotalizar->addItems(TotalizacoesDoResumido());
        auto *r = new QLabel(QStringLiteral("Totalizar valores por"), caixa);
        r->setBuddy(cbxTotalizar);
        l->addWidget(r, 2, 0);
        l->addWidget(cbxTotalizar, 2, 1);
        LembrarIndice(cbxTotalizar);
    }
    ckbUnidadeauxiliar = new QCheckBox(QStringLiteral("&Usar unidade auxiliar"), caixa);
    ckbUnidadeauxiliar->setObjectName(QStringLiteral("ckbUnidadeauxiliar"));
    l->addWidget(ckbUnidadeauxiliar, 3, 0, 1, 2);
    connect(cbxEstoqueAtual, &QCheckBox::toggled, this, [this](bool v) { edtData->setEnabled(!v); });
    Concluir({QStringLiteral("t.LOCAL"), QStringLiteral("t.TIPREF"), QStringLiteral("t.FORNECEDOR"), QStringLiteral("t.FILIAL")});
    edtData->setEnabled(!cbxEstoqueAtual->isChecked());
}

TOpcoesDoResumido TValorResumido::Opcoes() const
{
    TOpcoesDoResumido o;
    o.EstoqueAtual = cbxEstoqueAtual->isChecked();
    o.Data = o.EstoqueAtual && ModuloDados ? ModuloDados->ObterDataServidor() : edtData->date();
    o.Totalizar = cbxTotalizar ? cbxTotalizar->currentIndex() : 0;
    o.UnidadeAuxiliar = ckbUnidadeauxiliar->isChecked();
    return o;
}

TVisualizacaoDeRelatorio *TValorResumido::CriarTelaDeVisualizacao()
{
    return new TValorResumidoVisualizacao(ui::mainWindow(), variante_, Opcoes());
}

void TValorResumido::AplicarFiltroNaQueryPrincipal()
{
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    TrocarConsultaPrincipal(ConsultaDoResumido(variante_, cbxEstoqueAtual->isChecked(), condicao.texto), condicao);
}

void TValorResumido::PassarParametros()
{
    auto *tela = qobject_cast<TValorResumidoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // the stock and cost before the next day: at the end of the chosen day, on every page
    if (db::Param *p = tela->Estoque.params().find(QStringLiteral("DATA")))
        p->setValue(QDateTime(Opcoes().Data.addDays(1), QTime(0, 0)));
}

QString TValorResumido::DescricaoDasOpcoes()
{
    const TOpcoesDoResumido o = Opcoes();
    QString texto = QStringLiteral("Data: ") + (o.EstoqueAtual ? QStringLiteral("Atual") : o.Data.toString(QStringLiteral("dd/MM/yyyy")));
    if (cbxTotalizar)
        texto += o.UnidadeAuxiliar ? QStringLiteral("\r\nTotalizar valores  por: ") + cbxTotalizar->currentText() + QStringLiteral("(Unidade auxiliar)")
                                   : QStringLiteral("\r\nTotalizar valores por: ") + cbxTotalizar->currentText();
    else if (o.UnidadeAuxiliar)
        texto += QStringLiteral("\r\nQuantidade totalizada utilizando unidade auxiliar");
    return texto;
}

void AbrirValorDoEstoqueResumidoPorLocal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TValorResumido(ui::mainWindow(), TVarianteDoResumido::PorLocal, std::move(solicitante)));
}

void AbrirValorDeEstoqueResumidoPorFilial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TValorResumido(ui::mainWindow(), TVarianteDoResumido::PorFilial, std::move(solicitante)));
}

void RegistrarValorResumido()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imnValorDeEstoqueResumidoPorLocal, [](const TPedidoDoMenu &p) { AbrirValorDoEstoqueResumidoPorLocal(p.Solicitante()); }},
                            {itm::imnValorDeEstoqueResumidoPorFilial, [](const TPedidoDoMenu &p) { AbrirValorDeEstoqueResumidoPorFilial(p.Solicitante()); }}});
}

}
