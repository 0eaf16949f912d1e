#include "Reinf/listagem/ReinfListagem.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "Sf/relatorios/FormaDosRelatorios.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/report/Page.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLocale>

using namespace reinf;

TReinfListagemVisualizacao::TReinfListagemVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ReinfListagemVisualizacao"));
    setWindowTitle(QStringLiteral("REINF - Listagem"));
    Linhas.setLocal(true);
}

void TReinfListagemVisualizacao::MontarRelatorio(const std::vector<LinhaDaListagem> &linhas)
{
    const QStringList colunas{QStringLiteral("Documento"), QString::fromUtf8("Emissão"), QString::fromUtf8("Valor Retenção"),
                              QString::fromUtf8("Base retenção"), QStringLiteral("Valor Bruto"), QString::fromUtf8("Serviço")};
    Linhas.close();
    report::Page &p = sf::PaginaDaTabela(Relatorio, Linhas, colunas, 120);
    Linhas.open();
    const auto totais = [&](const QString &titulo, const TotaisDaListagem &t) {
        sf::AcrescentarLinha(Linhas, {titulo, QString(), sf::Valor(t.Retencao), sf::Valor(t.Base), sf::Valor(t.ValorBruto), QString()});
    };
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaDaListagem &l = linhas[i];
        const bool novaOrigem = i == 0 || linhas[i - 1].Origem != l.Origem;
        if (novaOrigem)
            sf::AcrescentarLinha(Linhas, {l.Origem, QString(), QString(), QString(), QString(), QString()});
        if (novaOrigem || linhas[i - 1].CNPJ != l.CNPJ)
            sf::AcrescentarLinha(Linhas, {l.Nome + QStringLiteral(" - CNPJ: ") + l.CNPJ, QString(), QString(), QString(), QString(), QString()});
        sf::AcrescentarLinha(Linhas, {l.Documento + u' ' + l.Numero + (l.Serie.isEmpty() ? QString() : QStringLiteral(" - ") + l.Serie),
                                  l.Emissao.toString(QStringLiteral("dd/MM/yyyy")), sf::Valor(l.Retencao), sf::Valor(l.Base),
                                  sf::Valor(l.ValorBruto), l.Descricao.isEmpty() ? l.Servico : l.Descricao});
        const bool fimDoParticipante = i + 1 == linhas.size() || linhas[i + 1].CNPJ != l.CNPJ || linhas[i + 1].Origem != l.Origem;
        if (fimDoParticipante)
            totais(QStringLiteral("Totais de ") + l.Nome + u':', TotaisDaOrigem(linhas, l.Origem, l.CNPJ));
        if (i + 1 == linhas.size() || linhas[i + 1].Origem != l.Origem)
            totais(QStringLiteral("Totais de ") + l.Origem + u':', TotaisDaOrigem(linhas, l.Origem));
    }
    Linhas.first();
    const double largura = p.printableWidth();
    std::vector<sf::TColunaDeTexto> tabela{{colunas[0], largura * 0.30},      {colunas[1], largura * 0.12},
                                           {colunas[2], largura * 0.13, true}, {colunas[3], largura * 0.13, true},
                                           {colunas[4], largura * 0.13, true}, {colunas[5], largura * 0.19}};
    sf::ColunasDaTabela(p, Linhas.name(), tabela, QStringLiteral("bndCabecalho"), QStringLiteral("bndLinhas"));
}

TReinfListagem::TReinfListagem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ReinfListagem"));
    setWindowTitle(QStringLiteral("REINF - Listagem"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoReinf"));
    auto *grade = new QGridLayout(painel);
    auto *grupo = new QGroupBox(QString::fromUtf8("Período de apuração"), painel);
    auto *lg = new QGridLayout(grupo);
    edtData = sf::CriarDataOpcional(grupo, QStringLiteral("edtData"));
    Memoria.addText(QStringLiteral("edtData.Date"), [this] { return edtData->date().toString(Qt::ISODate); }, [this](const QString &v) {
        if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
            edtData->setDate(dia);
    });
    lg->addWidget(edtData, 0, 0);
    grade->addWidget(grupo, 0, 0, 1, 2);
    cbxMatriz = new QComboBox(painel);
    cbxMatriz->setObjectName(QStringLiteral("cbxMatriz"));
    auto *rotulo = new QLabel(QStringLiteral("Matriz"), painel);
    rotulo->setBuddy(cbxMatriz);
    grade->addWidget(rotulo, 1, 0);
    grade->addWidget(cbxMatriz, 1, 1);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // the order is fixed, and the lines are not filtered: a filter typed would be taken for one applied
    for (QWidget *w : {static_cast<QWidget *>(lblOrdem), static_cast<QWidget *>(clbCampos), static_cast<QWidget *>(pnlCampos),
                       static_cast<QWidget *>(memFiltro), static_cast<QWidget *>(btnFiltro), static_cast<QWidget *>(cbxIgnorarFiltro)})
        if (w)
            w->hide();
    if (ModuloDados) {
        db::Dataset filiais(QStringLiteral("qryFiliais"));
        filiais.setConnection(&ModuloDados->Empresa);
        filiais.setLockType(db::LockType::ReadOnly);
        filiais.setSql(QStringLiteral("select FILIAL, DESCFIL from FILIAL order by FILIAL"));
        filiais.open();
        for (filiais.first(); !filiais.eof(); filiais.next()) {
            const QString codigo = filiais.field(0).asString().trimmed();
            cbxMatriz->addItem(codigo + QStringLiteral(" - ") + filiais.field(1).asString().trimmed(), codigo);
        }
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QStringLiteral("select NUMINT from DOCPAG where 1 = 0"));
        Campos.open();
    }
    Inicializar();
    RestaurarMemorias();
}

QString TReinfListagem::DescricaoDasOpcoes()
{
    const QDate d = sf::DataOpcional(edtData);
    return QString::fromUtf8("Período de apuração: ") + (d.isValid() ? QLocale().toString(d, QStringLiteral("MMMM/yyyy")) : QString());
}

TVisualizacaoDeRelatorio *TReinfListagem::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    const QDate mes = sf::DataOpcional(edtData);
    if (!mes.isValid())
        throw EErro(QString::fromUtf8("O período de apuração deve ser informado"));
    const auto linhas = ListagemReinf(ModuloDados->Empresa, cbxMatriz->currentData().toString(), mes);
    if (linhas.empty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    auto *v = new TReinfListagemVisualizacao(ui::mainWindow());
    v->MontarRelatorio(linhas);
    return v;
}

void TReinfListagem::AbrirDataSets()
{
    auto *tela = qobject_cast<TReinfListagemVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Linhas.isActive())
        tela->Linhas.first();
}

namespace reinf {

void AbrirReinfListagem(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TReinfListagem(ui::mainWindow(), std::move(solicitante)));
}

}
