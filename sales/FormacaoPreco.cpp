#include "sales/FormacaoPreco.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

QString SqlDosProdutosDoPreco(const QString &condicao, const QString &ordem)
{
    return QStringLiteral("select * from (select REF.NUMREF as NUMREF, REF.CODREF as CODREF, REF.IDENT as IDENT, REF.TIPREF as TIPREF,\n"
                          "REF.Fornecedor as FORNECEDOR from REF) r\n")
           + (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + u'\n')
           // the column is quoted as a name, never pasted as text
           + (ordem.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + QuotarIdentificador(ordem));
}

double ValorReajustado(double valor, double porcentual) { return Arredondar((porcentual * 0.01 + 1) * valor); }

int ReajustarPrecos(const QList<int> &produtos, const QString &coluna, double porcentual, const QString &condicao,
                    const std::function<void(int)> &antesDeCada)
{
    if (coluna.trimmed().isEmpty())
        throw EErro(QStringLiteral("A coluna a reajustar deve ser informada"));
    db::Connection &conexao = ModuloDados->Empresa;
    db::Dataset precos(QStringLiteral("qryPreco"));
    precos.setConnection(&conexao);
    precos.setSql(QStringLiteral("select * from [Preço] where Produto=:NUMREF") + (condicao.isEmpty() ? QString() : QStringLiteral(" and ") + condicao));
    int alterados = 0;
    db::TransactionGuard transacao(conexao);
    for (int produto : produtos) {
        if (antesDeCada)
            antesDeCada(produto);
        precos.close();
        precos.paramByName(QStringLiteral("NUMREF")).setValue(produto);
        precos.open();
        db::Field &campo = precos.fieldByName(coluna);
        for (; !precos.eof(); precos.next()) {
            if (campo.isNull())
                continue;
            precos.edit();
            campo.setValue(ValorReajustado(campo.asFloat(), porcentual));
            precos.post();
            ++alterados;
        }
    }
    transacao.commit();
    return alterados;
}

} // namespace sales

using namespace sales;

TFormacaoPreco::TFormacaoPreco(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), produtos_(std::make_unique<db::Dataset>(QStringLiteral("qryRef"))),
      precos_(std::make_unique<db::Dataset>(QStringLiteral("qryPreco"))), fonteProdutos_(std::make_unique<db::DataSource>(produtos_.get())),
      fontePrecos_(std::make_unique<db::DataSource>(precos_.get()))
{
    setObjectName(QStringLiteral("FormacaoPreco"));
    setWindowTitle(QStringLiteral("Formação do preço"));
    produtos_->setLockType(db::LockType::ReadOnly);
    for (db::Dataset *d : {produtos_.get(), precos_.get()}) {
        d->setConnection(&ModuloDados->Empresa);
        d->beforeOpen.set([](db::Dataset &x) { ModuloDados->DoBeforeOpen(x); });
    }

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edtNumref = new QLineEdit(this);
    edtNumref->setObjectName(QStringLiteral("edtNumref"));
    edtNumref->setValidator(new QIntValidator(0, 999999999, edtNumref));
    edtNumref->setMaximumWidth(100);
    auto *rotulo = new QLabel(QStringLiteral("Produto"), this);
    rotulo->setBuddy(edtNumref);
    topo->addWidget(rotulo);
    topo->addWidget(edtNumref);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(50);
    topo->addWidget(memFiltro, 1);
    btnFiltros = new QPushButton(QStringLiteral("Filtros..."), this);
    btnFiltros->setObjectName(QStringLiteral("btnFiltros"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnFiltros);
    topo->addWidget(btnPesquisar);
    layout->addLayout(topo);
    grdRef = new ui::DatasetGrid(this);
    grdRef->setObjectName(QStringLiteral("grdRef"));
    grdRef->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRef->setUseDatasetFields(false);
    grdRef->setSelected({QStringLiteral("NUMREF\t8\tNúmero"), QStringLiteral("CODREF\t14\tCódigo"), QStringLiteral("IDENT\t30\tIdentificação"),
                         QStringLiteral("TIPREF\t12\tGrupo"), QStringLiteral("FORNECEDOR\t8\tFornecedor")});
    grdRef->setDataSource(fonteProdutos_.get());
    layout->addWidget(grdRef, 1);
    grdPreco = new TGradeEdicao(this);
    grdPreco->setObjectName(QStringLiteral("grdPreco"));
    grdPreco->setDataSource(fontePrecos_.get());
    layout->addWidget(grdPreco, 1);
    auto *reajuste = new QHBoxLayout;
    memReajuste = new QPlainTextEdit(this);
    memReajuste->setObjectName(QStringLiteral("memReajuste"));
    memReajuste->setReadOnly(true);
    memReajuste->setMaximumHeight(40);
    reajuste->addWidget(memReajuste, 1);
    btnFiltrosReajuste = new QPushButton(QStringLiteral("Filtros..."), this);
    btnFiltrosReajuste->setObjectName(QStringLiteral("btnFiltrosReajuste"));
    btnPesquisarReajuste = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisarReajuste->setObjectName(QStringLiteral("btnPesquisarReajuste"));
    reajuste->addWidget(btnFiltrosReajuste);
    reajuste->addWidget(btnPesquisarReajuste);
    edtColuna = new QComboBox(this);
    edtColuna->setObjectName(QStringLiteral("edtColuna"));
    reajuste->addWidget(edtColuna);
    reajuste->addWidget(new QLabel(QStringLiteral("em"), this));
    edtPorcentual = new QDoubleSpinBox(this);
    edtPorcentual->setObjectName(QStringLiteral("edtPorcentual"));
    edtPorcentual->setRange(-100, 10000);
    edtPorcentual->setDecimals(2);
    reajuste->addWidget(edtPorcentual);
    reajuste->addWidget(new QLabel(QStringLiteral("%"), this));
    btnReajustar = new QPushButton(QStringLiteral("Reajustar"), this);
    btnReajustar->setObjectName(QStringLiteral("btnReajustar"));
    reajuste->addWidget(btnReajustar);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    reajuste->addWidget(btnFechar);
    layout->addLayout(reajuste);
    resize(900, 600);

    // a new price row belongs to the product under the cursor
    precos_->beforePost.chain([this](db::Dataset &d) {
        db::Field &produto = d.fieldByName(QStringLiteral("Produto"));
        if (produto.isNull() && produtos_->isActive() && !produtos_->isEmpty())
            produto.setValue(produtos_->fieldByName(QStringLiteral("NUMREF")).value());
    });
    produtos_->afterScroll.chain([this](db::Dataset &) { AbrirPrecos(); });
    // nothing is listed until the first search
    produtos_->setSql(SqlDosProdutosDoPreco(QStringLiteral("NUMREF = -1"), {}));
    produtos_->open();
    AbrirPrecos();

    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnPesquisarClick", [this] {
                pesquisado_ = true;
                PesquisarProdutos(OrdemREF);
            }));
    connect(btnFiltros, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnFiltrosClick", [this] {
                QString filtro = memFiltro->toPlainText();
                TFiltroEdicao dialogo(this, nullptr, filtro, *produtos_);
                if (dialogo.exec() == QDialog::Accepted)
                    memFiltro->setPlainText(filtro);
            }));
    connect(btnFiltrosReajuste, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnFiltrosReajusteClick", [this] {
                QString filtro = memReajuste->toPlainText();
                TFiltroEdicao dialogo(this, nullptr, filtro, *precos_);
                if (dialogo.exec() == QDialog::Accepted)
                    memReajuste->setPlainText(filtro);
            }));
    connect(btnPesquisarReajuste, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnPesquisarReajusteClick", [this] { PesquisarReajuste(); }));
    connect(btnReajustar, &QPushButton::clicked, this, protegido("TFormacaoPreco::btnReajustarClick", [this] { btnReajustarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(grdRef, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        Protegido(this, QStringLiteral("TFormacaoPreco::grdRefTitleClick"), [this, f] {
            if (f)
                PesquisarProdutos(f->fieldName());
        })();
    });
    InicializarCustomizacao();
}

TFormacaoPreco::~TFormacaoPreco()
{
    grdRef->setDataSource(nullptr);
    grdPreco->setDataSource(nullptr);
}

QString TFormacaoPreco::CondicaoDoReajuste() const
{
    const QString filtro = memReajuste->toPlainText();
    return filtro.trimmed().isEmpty() ? QString() : MontarFiltroSQL(filtro, *precos_);
}

void TFormacaoPreco::AbrirPrecos()
{
    const QVariant produto =
        produtos_->isActive() && !produtos_->isEmpty() ? produtos_->fieldByName(QStringLiteral("NUMREF")).value() : QVariant(-1);
    const QString condicao = precos_->isActive() ? CondicaoDoReajuste() : QString();
    precos_->close();
    precos_->setSql(QStringLiteral("select * from [Preço] where Produto=:NUMREF") + (condicao.isEmpty() ? QString() : QStringLiteral(" and ") + condicao));
    precos_->paramByName(QStringLiteral("NUMREF")).setValue(produto);
    precos_->open();
    if (db::Field *p = precos_->findField(QStringLiteral("Produto"))) {
        p->setVisible(false);
        p->setRequired(false);
    }
    const QString coluna = edtColuna->currentText();
    edtColuna->clear();
    for (int i = 0; i < precos_->fieldCount(); ++i) {
        const db::Field &f = precos_->field(i);
        if ((f.dataType() == db::FieldType::Float || f.dataType() == db::FieldType::Currency || f.dataType() == db::FieldType::BCD)
            && f.fieldName() != u"Produto" && f.fieldName() != u"ID")
            edtColuna->addItem(f.fieldName());
    }
    if (!coluna.isEmpty())
        edtColuna->setCurrentText(coluna);
    grdPreco->setVisible(pesquisado_);
}

void TFormacaoPreco::PesquisarProdutos(const QString &ordem)
{
    if (!pesquisado_) {
        // before the first search a title only remembers its column
        OrdemREF = ordem;
        return;
    }
    TAmpulheta ampulheta;
    QString condicao = memFiltro->toPlainText().trimmed().isEmpty() ? QString() : MontarFiltroSQL(memFiltro->toPlainText(), *produtos_);
    const int numero = edtNumref->text().trimmed().toInt();
    if (numero > 0)
        condicao = condicao.isEmpty() ? QStringLiteral("(NUMREF=%1)").arg(numero) : QStringLiteral("((%1) and NUMREF=%2)").arg(condicao).arg(numero);
    const QString sql = SqlDosProdutosDoPreco(condicao, ordem);
    produtos_->close();
    produtos_->setSql(sql);
    produtos_->open();
    OrdemREF = ordem;
    AbrirPrecos();
}

void TFormacaoPreco::PesquisarReajuste() { AbrirPrecos(); }

bool TFormacaoPreco::btnReajustarClick()
{
    const QString coluna = edtColuna->currentText();
    if (Perguntar(QStringLiteral("Toda a coluna '%1' listada no quadro de baixo de todos os produtos listados no quadro superior serão "
                                 "alterados e não poderão ser recuperados, continuar ?")
                      .arg(coluna),
                  4 | 0x100)
        != rpSim)
        return false;
    TAmpulheta ampulheta;
    QList<int> produtos;
    const db::Bookmark aqui = produtos_->bookmark();
    produtos_->disableControls();
    for (produtos_->first(); !produtos_->eof(); produtos_->next())
        produtos << produtos_->fieldByName(QStringLiteral("NUMREF")).asInteger();
    if (produtos_->bookmarkValid(aqui))
        produtos_->gotoBookmark(aqui);
    produtos_->enableControls();
    try {
        ReajustarPrecos(produtos, coluna, edtPorcentual->value(), CondicaoDoReajuste());
    } catch (...) {
        AbrirPrecos();
        throw;
    }
    AbrirPrecos();
    return true;
}

namespace sales {

void RegistrarFormacaoPreco()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::immTabelaFormacaoPreco, [](const TPedidoDoMenu &p) {
                                                          MostrarForm(new TFormacaoPreco(ui::mainWindow(), p.Solicitante()));
                                                      }}});
}

} // namespace sales
