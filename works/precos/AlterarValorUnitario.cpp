#include "works/precos/AlterarValorUnitario.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "works/precos/AlterarValorUnitarioServicos.h"
#include "works/precos/PrecosDosInsumos.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QLocale &brasilDosValores()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

}

TAlterarValorUnitario::TAlterarValorUnitario(QWidget *dono, int obra, bool custoImprodutivo) : QDialog(dono), Obra(obra), CustoImprodutivo(custoImprodutivo)
{
    setObjectName(QStringLiteral("AlterarValorUnitario"));
    setWindowTitle(custoImprodutivo ? QString::fromUtf8("Alteração do custo improdutivo para esta obra") : QString::fromUtf8("Cotação para esta obra"));
    auto *raiz = new QVBoxLayout(this);
    grdValores = new QTableWidget(0, 6, this);
    grdValores->setObjectName(QStringLiteral("grdValores"));
    grdValores->setHorizontalHeaderLabels({QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Unid."), QString::fromUtf8("Número"),
                                           QStringLiteral("Valor"), QStringLiteral("Novo valor")});
    grdValores->horizontalHeader()->setSectionResizeMode(Descricao, QHeaderView::Stretch);
    raiz->addWidget(grdValores, 1);
    auto *linha = new QHBoxLayout;
    auto *rotData = new QLabel(QStringLiteral("Data:"), this);
    edtData = new QDateEdit(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate(), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    rotData->setBuddy(edtData);
    btnExcluir = new QPushButton(QString::fromUtf8("Excluir o insumo selecionado"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnSubstituir = new QPushButton(QString::fromUtf8("Substituir o insumo selecionado"), this);
    btnSubstituir->setObjectName(QStringLiteral("btnSubstituir"));
    auto *rotSubstituto = new QLabel(QStringLiteral("Substituir por:"), this);
    edtSubstituto = new QLineEdit(this);
    edtSubstituto->setObjectName(QStringLiteral("edtSubstituto"));
    edtSubstituto->setMaximumWidth(80);
    rotSubstituto->setBuddy(edtSubstituto);
    for (QWidget *w : std::initializer_list<QWidget *>{rotData, edtData, btnExcluir, rotSubstituto, edtSubstituto, btnSubstituir})
        linha->addWidget(w);
    linha->addStretch(1);
    raiz->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(custoImprodutivo ? QString::fromUtf8("Alterar Custo Improdutivo") : QString::fromUtf8("Alterar registrando esta data"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnExcluir, btnSubstituir, btnOk, cancelar})
        b->setAutoDefault(false);
    botoes->addWidget(btnOk);
    botoes->addWidget(cancelar);
    raiz->addLayout(botoes);
    // the unproductive cost has neither date nor removal and replacement
    for (QWidget *w : std::initializer_list<QWidget *>{rotData, edtData, btnExcluir, rotSubstituto, edtSubstituto, btnSubstituir})
        w->setVisible(!custoImprodutivo);
    resize(760, 460);
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TAlterarValorUnitario::btnOkClick"), [this] { btnOkClick(); }));
    connect(cancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    connect(btnExcluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TAlterarValorUnitario::lblExcluirClick"), [this] { ExcluirSelecionado(); }));
    connect(btnSubstituir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TAlterarValorUnitario::lblSubstituirClick"), [this] {
                SubstituirSelecionado(edtSubstituto->text().trimmed().toInt());
            }));
    // a double click shows where the input takes part
    connect(grdValores, &QTableWidget::cellDoubleClicked, this, Protegido(this, QStringLiteral("TAlterarValorUnitario::edtNovoValorDropDown"), [this](int linha) {
                if (QTableWidgetItem *n = grdValores->item(linha, Numero))
                    AbrirAlterarValorUnitarioServicos(n->text().toInt(), Obra);
            }));
    CarregarValores();
}

void TAlterarValorUnitario::CarregarValores()
{
    grdValores->setRowCount(0);
    if (!ModuloDados)
        return;
    for (const TInsumoDaObra &i : InsumosDaObra(ModuloDados->Empresa, Obra, CustoImprodutivo)) {
        const int r = grdValores->rowCount();
        grdValores->insertRow(r);
        const auto fixo = [](const QString &t) {
            auto *c = new QTableWidgetItem(t);
            c->setFlags(c->flags() & ~Qt::ItemIsEditable);
            return c;
        };
        grdValores->setItem(r, Codigo, fixo(i.codigo));
        grdValores->setItem(r, Descricao, fixo(i.descricao));
        grdValores->setItem(r, Unidade, fixo(i.unidade));
        grdValores->setItem(r, Numero, fixo(QString::number(i.insumo)));
        auto *valor = fixo(brasilDosValores().toString(i.valor, 'f', 2));
        // an input without a value stands out
        if (i.valor < 0.0000004)
            valor->setForeground(Qt::red);
        grdValores->setItem(r, ValorAtual, valor);
        grdValores->setItem(r, NovoValor, new QTableWidgetItem(QString()));
    }
    if (grdValores->rowCount() > 0)
        grdValores->setCurrentCell(0, NovoValor);
}

void TAlterarValorUnitario::btnOkClick()
{
    std::vector<std::pair<int, double>> novos;
    for (int r = 0; r < grdValores->rowCount(); ++r) {
        const QString texto = grdValores->item(r, NovoValor) ? grdValores->item(r, NovoValor)->text().trimmed() : QString();
        if (texto.isEmpty())
            continue;
        bool ok = false;
        const double v = brasilDosValores().toDouble(texto, &ok);
        if (!ok)
            throw EErro(QString::fromUtf8("'%1' não é um valor válido").arg(texto));
        novos.emplace_back(grdValores->item(r, Numero)->text().toInt(), v);
    }
    TAmpulheta ampulheta;
    AlterarValoresDosInsumos(ModuloDados->Empresa, Obra, novos, edtData->date(), CustoImprodutivo);
    done(int(ui::ModalResult::Ok));
}

void TAlterarValorUnitario::ExcluirSelecionado()
{
    const int r = grdValores->currentRow();
    if (r < 0)
        return;
    if (MensagemPergunta(QString::fromUtf8("Excluir este insumo de todas as composições ?"), 4 + 0x100) != 6)
        return;
    {
        TAmpulheta ampulheta;
        ExcluirInsumoDaObra(ModuloDados->Empresa, Obra, grdValores->item(r, Numero)->text().toInt());
    }
    CarregarValores();
}

void TAlterarValorUnitario::SubstituirSelecionado(int substituto)
{
    const int r = grdValores->currentRow();
    if (r < 0)
        return;
    if (MensagemPergunta(QString::fromUtf8("Substituir este insumo em todas as composições ?"), 4 + 0x100) != 6)
        return;
    {
        TAmpulheta ampulheta;
        SubstituirInsumoDaObra(ModuloDados->Empresa, Obra, grdValores->item(r, Numero)->text().toInt(), substituto);
    }
    CarregarValores();
}

bool AbrirAlterarValorUnitario(int obra, bool custoImprodutivo)
{
    TAlterarValorUnitario janela(ui::mainWindow(), obra, custoImprodutivo);
    return ui::runModal(&janela) == int(ui::ModalResult::Ok);
}
