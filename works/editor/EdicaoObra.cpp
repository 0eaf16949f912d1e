#include "works/editor/EdicaoObra.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/imagens/DBImage.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "works/composicao/ComposicaoObra.h"
#include "works/importacao/ImportacaoServicoJanela.h"
#include "works/precos/AlterarValorUnitario.h"
#include "works/composicao/EdicaoObraCustoUnitario.h"
#include "works/cronograma/MontarCronogramaDoServico.h"
#include "works/editor/PedeObra.h"
#include "works/bdi/EdicaoObraBDI.h"
#include "database/procedures/Obras.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

QPointer<TEdicaoObra> EdicaoObra;

namespace {

QPointer<TEdicaoObra> editorAberto;

const QLocale &brasil()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QString semAcentos(const QString &s)
{
    QString r;
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

struct Layout {
    const char *operacao, *legenda;
};

QString legendaDaOperacao(const QString &operacao, int modo)
{
    const QString modoTexto = modo == 2 ? QString::fromUtf8("Manutenção") : QString::fromUtf8("Edição");
    if (operacao == u"Obra")
        return QStringLiteral("Obra: ") + modoTexto;
    if (operacao == u"Importação")
        return QString::fromUtf8("Orçamento: Criação de planilha");
    if (operacao == u"Vinculação")
        return QString::fromUtf8("Orçamento: Vínculo serviço composição");
    if (operacao == u"Aprovação")
        return QString::fromUtf8("Orçamento: Aprovação");
    if (operacao == u"Estorno")
        return QString::fromUtf8("Obra: Estorno de orçamento aprovado");
    if (operacao == u"Cópia")
        return QString::fromUtf8("Orçamento de obra: Criação de um novo como cópia de outro");
    return QString::fromUtf8("Orçamento de obra: ") + modoTexto;
}

QWidget *rotulado(QWidget *pai, const QString &rotulo, QWidget *controle)
{
    auto *w = new QWidget(pai);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *r = new QLabel(rotulo, w);
    // a code beside its name: the label leads to the code
    r->setBuddy(controle->focusProxy() ? controle->focusProxy() : controle);
    l->addWidget(r);
    l->addWidget(controle);
    return w;
}

}

QString ObterNomeOperacaoObra(const QString &operacao) { return semAcentos(operacao); }

TEdicaoObra::TEdicaoObra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, int modo, const QString &operacao)
    : TJanela(dono, false, std::move(solicitante)), Modo(modo), Operacao(operacao)
{
    setObjectName(QStringLiteral("EdicaoObra") + (modo == 2 ? QStringLiteral("Manutencao") : QString()) + ObterNomeOperacaoObra(operacao));
    setWindowTitle(legendaDaOperacao(operacao, modo));
    db::Connection *c = ModuloDados ? &ModuloDados->Empresa : nullptr;
    for (db::Dataset *d : {&qryObra, &qryServicosObra, &qryLocalizarObra, &qryServico})
        d->setConnection(c);
    if (c)
        composicao_ = std::make_unique<TComposicaoObra>(*c);
    qryObra.setSql(QStringList{QString::fromUtf8("select * from Obra where [Número] = :CHAVE"), filtroDoTipo()});
    qryServicosObra.setSql(sqlDasLinhas());
    qryLocalizarObra.setSql(QString::fromUtf8("select Nome, [Número], Data from Obra where 1 = 1 %1 order by [Número]").arg(filtroDoTipo()));
    qryLocalizarObra.setLockType(db::LockType::ReadOnly);
    qryServico.setSql(QString::fromUtf8("select [Descrição], Unidade, [Número] from [Serviço] order by [Descrição]"));
    qryServico.setLockType(db::LockType::ReadOnly);

    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNome = new TDBEdicao(this, QStringLiteral("edtNome"), &dtsObra, QStringLiteral("Nome"));
    edtData = new TDBEdicao(this, QStringLiteral("edtData"), &dtsObra, QStringLiteral("Data"));
    edtBDI = new TDBEdicao(this, QStringLiteral("edtBDI"), &dtsObra, QStringLiteral("BDI"));
    edtLocal = new TDBEdicao(this, QStringLiteral("edtLocal"), &dtsObra, QStringLiteral("Local"));
    edtCentroCusto = new TDBEdicao(this, QStringLiteral("edtCentroCusto"), &dtsObra, QStringLiteral("Centro de custo"));
    edtCliente = new TDBEdicao(this, QStringLiteral("edtCliente"), &dtsObra, QStringLiteral("Cliente"));
    edtDataInicio = new TDBEdicao(this, QStringLiteral("edtDataInicio"), &dtsObra, QStringLiteral("DataInicio"));
    edtDuracao = new TDBEdicao(this, QStringLiteral("edtDuracao"), &dtsObra, QString::fromUtf8("Duração"));
    edtPeriodicidade = new TDBEdicao(this, QStringLiteral("edtPeriodicidade"), &dtsObra, QStringLiteral("Periodicidade"));
    lblBDI = new QLabel(this);
    lblBDI->setObjectName(QStringLiteral("lblBDI"));
    // only the budget's and the works' own editions calculate it
    if (Operacao == u"Orçamento" || Operacao == u"Obra") {
        lblBDI->setToolTip(QStringLiteral("Clique aqui para calcular"));
        lblBDI->setCursor(Qt::PointingHandCursor);
        lblBDI->installEventFilter(this);
    }

    edtFilial = new TDBEdicao(this, QStringLiteral("edtFilial"), &dtsObra, QStringLiteral("Filial"));
    for (db::Dataset *d : {&qryCentrosDeCusto, &qryFiliais})
        d->setConnection(c);
    qryClientes.setConnection(ModuloDados ? &ModuloDados->Geral : nullptr);
    for (db::Dataset *d : {&qryCentrosDeCusto, &qryClientes, &qryFiliais})
        d->setLockType(db::LockType::ReadOnly);
    qryCentrosDeCusto.setSql(QStringLiteral("select A09_DESCST, CONTACC from LCBA9 where coalesce(Inativo, 'N') = 'N' order by A09_DESCST"));
    qryClientes.setSql(QStringLiteral("select Nomecad, Numcad from CADASTRO where coalesce(Inativo, 'N') = 'N' order by Nomecad"));
    qryFiliais.setSql(QStringLiteral("select DESCFIL, FILIAL from FILIAL order by DESCFIL"));
    const auto lista = [this](const char *nome, const char *campo, db::Dataset &tabela, const char *chave, const char *descricao, TDBEdicao *codigo) {
        auto *p = new TDBEdicaoPesquisa(this);
        p->setObjectName(QString::fromLatin1(nome));
        p->DefinirDataSource(&dtsObra);
        p->DefinirDataField(QString::fromUtf8(campo));
        p->DefinirLookupTable(&tabela);
        p->LookupField = QString::fromLatin1(chave);
        p->Selected = {QString::fromLatin1(descricao) + QStringLiteral("\t40\tNome"), QString::fromLatin1(chave) + QString::fromUtf8("\t10\tCódigo")};
        p->CanBeBlank = true;
        codigo->DefinirLinkCombo(p);
        codigo->setMaximumWidth(70);
        return p;
    };
    cbxCentroCusto = lista("cbxCentroCusto", "Centro de custo", qryCentrosDeCusto, "CONTACC", "A09_DESCST", edtCentroCusto);
    cbxCliente = lista("cbxCliente", "Cliente", qryClientes, "Numcad", "Nomecad", edtCliente);
    cbxFilial = lista("cbxFilial", "Filial", qryFiliais, "FILIAL", "DESCFIL", edtFilial);
    cbxSetor = new TwwDBComboBox(this);
    cbxSetor->setObjectName(QStringLiteral("cbxSetor"));
    cbxSetor->DefinirDataSource(&dtsObra);
    cbxSetor->DefinirDataField(QStringLiteral("Setor"));
    cbxSetor->DefinirItens({QStringLiteral("Indefinido\t0"), QStringLiteral("1 - Publico\t1"), QStringLiteral("2 - Privado\t2"),
                            QString::fromUtf8("3 - Concessionária\t3")});
    imgLogotipo = new TDBImage(this);
    imgLogotipo->setObjectName(QStringLiteral("imgLogotipo"));
    imgLogotipo->DefinirDataSource(&dtsObra);
    imgLogotipo->DefinirDataField(QStringLiteral("Logotipo"));
    imgLogotipo->DefinirStretch(true);
    imgLogotipo->setFixedSize(96, 64);
    imgLogotipo->setFrameShape(QFrame::Box);
    imgLogotipo->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *buscar = new QAction(QStringLiteral("Buscar..."), imgLogotipo);
    buscar->setObjectName(QStringLiteral("mniBuscarLogotipo"));
    imgLogotipo->addAction(buscar);
    connect(buscar, &QAction::triggered, this, Protegido(this, QStringLiteral("TEdicaoObra::Buscar1Click"), [this] {
                QFileDialog dialogo(this, QStringLiteral("Buscar foto"));
                dialogo.setOption(QFileDialog::DontUseNativeDialog);
                dialogo.setFileMode(QFileDialog::ExistingFile);
                dialogo.setNameFilter(QStringLiteral("JPEG (*.jpg *.jpeg)"));
                if (ui::runModal(&dialogo) == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
                    BuscarLogotipo(dialogo.selectedFiles().constFirst());
            }));
    const auto par = [this](TDBEdicao *codigo, TDBEdicaoPesquisa *nome) {
        auto *w = new QWidget(this);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(codigo);
        l->addWidget(nome, 1);
        w->setFocusProxy(codigo);
        return w;
    };

    auto *cabecalho = new QGridLayout;
    const std::pair<const char *, QWidget *> campos[] = {
        {"Número", edtNumero},          {"Nome", edtNome},           {"Data base", edtData},
        {"BDI", edtBDI},                {"Local", edtLocal},         {"Centro de custo", par(edtCentroCusto, cbxCentroCusto)},
        {"Cliente", par(edtCliente, cbxCliente)}, {"Data de inicio", edtDataInicio}, {"Duração (meses)", edtDuracao},
        {"Reajuste (meses)", edtPeriodicidade}, {"Setor", cbxSetor}, {"Filial", par(edtFilial, cbxFilial)}};
    int i = 0;
    for (const auto &[rotulo, controle] : campos) {
        QWidget *w = rotulado(this, QString::fromUtf8(rotulo), controle);
        if (controle == edtCentroCusto->parentWidget())
            pnlCentroCusto_ = w;
        else if (controle == edtCliente->parentWidget())
            pnlCliente_ = w;
        cabecalho->addWidget(w, i / 6, i % 6);
        ++i;
    }
    cabecalho->addWidget(imgLogotipo, 0, 6, 2, 1);
    chkPermitirEditarBDI = new QCheckBox(QString::fromUtf8("Permitir editar o BDI do serviço"), this);
    chkPermitirEditarBDI->setObjectName(QStringLiteral("chkPermitirEditarBDI"));
    chkBuscarEmOutra = new QCheckBox(QString::fromUtf8("Buscar composição em outra"), this);
    chkBuscarEmOutra->setObjectName(QStringLiteral("chkBuscarEmOutra"));
    chkBuscarEmOutra->setVisible((Operacao == u"Orçamento" && Modo == 2) || Operacao == u"Vinculação");

    btnMascara = new QPushButton(QString::fromUtf8("Máscara"), this);
    btnMascara->setObjectName(QStringLiteral("btnMascara"));
    btnComposicao = new QPushButton(QString::fromUtf8("Ver composição do custo unitário"), this);
    btnComposicao->setObjectName(QStringLiteral("btnComposicao"));
    btnComposicao->setVisible(Operacao != u"Importação" && Operacao != u"Vinculação" && Operacao != u"Aprovação" && Operacao != u"Cópia"
                              && Operacao != u"Estorno");
    btnBuscarServicos = new QPushButton(QString::fromUtf8("Abrir planilha de serviços para iniciar o orçamento"), this);
    btnBuscarServicos->setObjectName(QStringLiteral("btnBuscarServicos"));
    btnBuscarServicos->setVisible(Operacao == u"Importação");
    btnCotacao = new QPushButton(QString::fromUtf8("Alterar cotação"), this);
    btnCotacao->setObjectName(QStringLiteral("btnCotacao"));
    btnCustoImprodutivo = new QPushButton(QString::fromUtf8("Alterar custo improdutivo"), this);
    btnCustoImprodutivo->setObjectName(QStringLiteral("btnCustoImprodutivo"));
    // the works' own editions price nothing of their compositions
    for (QPushButton *b : {btnCotacao, btnCustoImprodutivo})
        b->setVisible(btnComposicao->isVisibleTo(this) && Operacao != u"Obra");
    btnLocalizar = new QPushButton(QStringLiteral("Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setToolTip(QString::fromUtf8("Salva informações da obra e atualiza cálculos"));
    btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnCopiar = new QPushButton(QString::fromUtf8("Criar novo orçamento cópia deste"), this);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    // two rows, so the window fits a small screen with every button of its mode shown
    auto *botoes = new QVBoxLayout;
    auto *acoes = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnLocalizar, btnSalvar, btnMascara, btnComposicao, btnBuscarServicos, btnCotacao,
                                                        btnCustoImprodutivo, btnCopiar})
        acoes->addWidget(w);
    acoes->addStretch(1);
    auto *opcoes = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{chkPermitirEditarBDI, chkBuscarEmOutra})
        opcoes->addWidget(w);
    opcoes->addStretch(1);
    opcoes->addWidget(lblBDI);
    opcoes->addWidget(btnExcluir);
    opcoes->addWidget(btnLimpar);
    botoes->addLayout(acoes);
    botoes->addLayout(opcoes);

    grdServicos = new TGradeEdicao(this);
    grdServicos->setObjectName(QStringLiteral("grdServicos"));
    grdServicos->setDataSource(&dtsServicosObra);
    for (const char *campo : {"Descricao", "Unidade"})
        qryServicosObra.addField(QString::fromUtf8(campo), db::FieldType::String, 60).setKind(db::FieldKind::Calculated);
    for (const char *campo : {"CustoUnitario", "CustoTotal", "PrecoUnitario", "PrecoTotal"})
        qryServicosObra.addField(QString::fromUtf8(campo), db::FieldType::Float).setKind(db::FieldKind::Calculated);
    qryServicosObra.addField(QStringLiteral("Cronograma"), db::FieldType::String, 20).setKind(db::FieldKind::Calculated);
    QStringList colunas{QString::fromUtf8("Código\t10\tCódigo"), QString::fromUtf8("Titulo\t40\tSolicitação~Serviço"),
                        QString::fromUtf8("UnidSol\t5\tSolicitação~Unid."), QStringLiteral("Qtde\t10\tQtde")};
    if (Operacao != u"Importação")
        colunas << QString::fromUtf8("Serviço\t8\tComposição de preço unitário~Número")
                << QString::fromUtf8("Descricao\t30\tComposição de preço unitário~Descrição\tT")
                << QString::fromUtf8("Unidade\t5\tComposição de preço unitário~Unid.\tT");
    if (Operacao != u"Importação" && Operacao != u"Vinculação")
        colunas << QStringLiteral("CustoUnitario\t10\tCusto Direto~Unitário\tT") << QStringLiteral("CustoTotal\t10\tCusto Direto~Total\tT")
                << QStringLiteral("BDI\t7\tBDI") << QString::fromUtf8("PrecoUnitario\t10\tPreço~Unitário\tT")
                << QString::fromUtf8("PrecoTotal\t10\tPreço~Total\tT") << QStringLiteral("Cronograma\t10\tCronograma\tT");
    grdServicos->setSelected(colunas);
    grdServicos->setShowFooter(true);
    // a row without a schedule stands out in red; a BDI under the works' in red, above it in green
    grdServicos->CorDaCelula = [this](int linha, db::Field *campo, bool atual) -> QColor {
        if (atual || !campo)
            return {};
        ui::DatasetModel *modelo = grdServicos->datasetModel();
        const auto naLinha = [&](const QString &coluna) {
            const int n = modelo->columnOf(coluna);
            return n < 0 ? QVariant() : modelo->data(modelo->index(linha, n), ui::DatasetModel::FieldValueRole);
        };
        if (campo->fieldName() == u"Cronograma" && naLinha(QStringLiteral("Cronograma")).toString() == u"Indefinido")
            return QColor(Qt::red);
        if (campo->fieldName() == u"BDI") {
            const QVariant bdi = naLinha(QStringLiteral("BDI"));
            if (bdi.isNull() || std::abs(bdi.toDouble() - BDIDaObra) < 0.0000004)
                return {};
            return bdi.toDouble() < BDIDaObra ? QColor(Qt::red) : QColor(0xC0, 0xDC, 0xC0);
        }
        return {};
    };
    // the schedule cell's drop-down: F4 or Alt+Down opens the row's schedule, as a double click does
    grdServicos->installEventFilter(this);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cabecalho);
    raiz->addLayout(botoes);
    raiz->addWidget(grdServicos, 1);
    resize(980, 560);

    connect(grdServicos->selectionModel(), &QItemSelectionModel::currentChanged, this,
            Protegido(this, QStringLiteral("TEdicaoObra::grdServicosColExit"),
                      [this](const QModelIndex &atual, const QModelIndex &anterior) { celulaDeixada(atual, anterior); }));
    connect(grdServicos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Protegido(this, QStringLiteral("TEdicaoObra::grdServicosTitleClick"), [this](int coluna) {
                const db::Field *f = grdServicos->datasetModel()->fieldAt(coluna);
                if (f && f->fieldName() == QString::fromUtf8("Código"))
                    AlternarOrdemPorCodigo();
            }));
    // leaving the grid for another control of the window settles its pending row
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        const auto naGrade = [this](const QWidget *w) { return w && (w == grdServicos || grdServicos->isAncestorOf(w)); };
        if (naGrade(antes) && agora && !naGrade(agora) && isAncestorOf(agora))
            ExecutarProtegido(this, QStringLiteral("TEdicaoObra::grdServicosExit"), [this] { SairDaGrade(); });
    });

    qryServicosObra.onCalcFields.set([this](db::Dataset &d) { calcularLinha(d); });
    qryServicosObra.beforePost.chain([this](db::Dataset &d) { antesDeGravarLinha(d); });
    qryServicosObra.afterPost.chain([this](db::Dataset &d) {
        const bool composicao = composicaoPendente_;
        aposGravarLinha(d);
        // a row saved changes the totals under the grid
        if (!composicao) {
            AtualizarBDIDaObra();
            Ajustar();
        }
    });
    qryServicosObra.beforeDelete.chain([this](db::Dataset &d) { antesDeExcluirLinha(d); });
    qryServicosObra.beforeScroll.chain([this](db::Dataset &d) {
        if (d.isEmpty() || !d.isActive())
            return;
        CodigoAnterior = DividirCodigo(ObterNiveis(qryObra.fieldByName(QStringLiteral("Mascara")).asString()),
                                       d.fieldByName(QString::fromUtf8("Código")).asString());
        InserirComoFilho = d.fieldByName(QStringLiteral("Qtde")).value().isNull();
    });
    qryObra.onNewRecord.chain([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Tipo")).setValue(Operacao == u"Obra" ? QStringLiteral("Obra") : QString::fromUtf8("Orçamento"));
    });
    dtsObra.onStateChange.chain([this](db::DataSource &) { Ajustar(); });

    connect(edtNumero, &QLineEdit::editingFinished, this, Protegido(this, QStringLiteral("TEdicaoObra::edtNumeroExit"), [this] {
                bool ok = false;
                const int n = edtNumero->text().trimmed().toInt(&ok);
                if (ok && n > 0 && n != NumeroDaObra())
                    Carregar(n);
            }));
    connect(btnLocalizar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObra::btnLocalizarClick"), [this] { btnLocalizarClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObra::btnSalvarClick"), [this] {
                Salvar();
                grdServicos->setFocus();
            }));
    connect(btnLimpar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObra::btnLimparClick"), [this] {
                if (Operacao == u"Aprovação" || Operacao == u"Estorno")
                    AprovarOuEstornar();
                else
                    Limpar();
            }));
    connect(btnExcluir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObra::btnExcluirClick"), [this] { Excluir(); }));
    connect(btnCopiar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObra::btnCopiarClick"), [this] { CopiarOrcamento(); }));
    connect(btnMascara, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObra::btnMascaraClick"), [this] {
                EdicaoObra = this;
                AbrirEdicaoObraMascara(this);
            }));
    connect(btnBuscarServicos, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObra::btnBuscarServicosClick"), [this] {
                if (NumeroDaObra() <= 0 || qryObra.state() == db::DatasetState::Insert)
                    throw EErro(QString::fromUtf8("Salve o orçamento antes de importar seus serviços"));
                // through the spreadsheet's own rows; read again whatever came of it, as a file
                // rolled back leaves rows the dataset had posted
                const int numero = NumeroDaObra();
                try {
                    ImportarServicosDaObra(this, numero, &qryServicosObra);
                } catch (...) {
                    Carregar(numero);
                    throw;
                }
                Carregar(numero);
            }));
    for (QPushButton *b : {btnCotacao, btnCustoImprodutivo})
        connect(b, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObra::btnAlterarValorClick"), [this, b] {
                    if (NumeroDaObra() <= 0 || qryObra.state() == db::DatasetState::Insert)
                        return;
                    EdicaoObra = this;
                    if (AbrirAlterarValorUnitario(NumeroDaObra(), b == btnCustoImprodutivo))
                        Carregar(NumeroDaObra());
                }));
    connect(btnComposicao, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObra::btnComposicaoClick"), [this] { VerComposicao(); }));
    connect(grdServicos, &TGradeEdicao::duploClique, this, Protegido(this, QStringLiteral("TEdicaoObra::grdServicosDblClick"), [this] {
                const db::Field *f = grdServicos->selectedField();
                if (f && f->fieldName() == u"Cronograma")
                    VerCronograma();
                else
                    VerComposicao();
            }));
    connect(chkPermitirEditarBDI, &QCheckBox::toggled, this, [this] { Ajustar(); });

    prepararTela();
    if (c) {
        // a database without one of the lists leaves its box empty
        for (db::Dataset *d : {&qryCentrosDeCusto, &qryClientes, &qryFiliais}) {
            try {
                d->open();
            } catch (const std::exception &) {
                continue;
            }
            for (TDBEdicaoPesquisa *p : {cbxCentroCusto, cbxCliente, cbxFilial})
                if (p->LookupTable() == d)
                    p->CarregarLista();
        }
        qryObra.paramByName(QStringLiteral("CHAVE")).setValue(0);
        qryObra.open();
        qryServicosObra.paramByName(QStringLiteral("Obra")).setValue(0);
        qryServicosObra.open();
        qryObra.append();
    }
    AtualizarBDIDaObra();
    Ajustar();
    InicializarCustomizacao();
}

TEdicaoObra::~TEdicaoObra()
{
    destruindo_ = true;
    qryObra.close();
    qryServicosObra.close();
    if (EdicaoObra == this)
        EdicaoObra = nullptr;
}

QString TEdicaoObra::filtroDoTipo() const
{
    if (Operacao == u"Cópia")
        return {};
    if (Operacao == u"Obra")
        return QStringLiteral("and Tipo = 'Obra'");
    if (Operacao == u"Estorno")
        return QString::fromUtf8("and Tipo = 'Obra' and not exists (select 1 from Boletim b where b.Obra = Obra.[Número])");
    return QString::fromUtf8("and Tipo = 'Orçamento'");
}

void TEdicaoObra::prepararTela()
{
    const bool obra = Operacao == u"Obra" || Operacao == u"Estorno";
    btnExcluir->setVisible(Modo == 2);
    // client and cost centre belong to works, and to budgets being approved
    const bool clienteVisivel = obra || Operacao == u"Aprovação";
    for (QWidget *w : {pnlCentroCusto_, pnlCliente_})
        w->setVisible(clienteVisivel);
    btnMascara->setVisible(Operacao == u"Importação");
    btnCopiar->setVisible(Operacao == u"Cópia");
    chkPermitirEditarBDI->setVisible(Operacao == u"Orçamento" || (Operacao != u"Importação" && Operacao != u"Vinculação" && Operacao != u"Aprovação"
                                                                 && Operacao != u"Estorno" && Operacao != u"Cópia" && !obra));
    if (Operacao == u"Aprovação")
        btnLimpar->setText(QStringLiteral("Aprovar"));
    else if (Operacao == u"Estorno")
        btnLimpar->setText(QStringLiteral("Estornar"));
    const bool cabecalhoBloqueado = obra || Operacao == u"Aprovação" || Operacao == u"Cópia";
    for (TDBEdicao *e : {edtNome, edtData, edtBDI, edtLocal, edtDataInicio, edtDuracao, edtPeriodicidade, edtFilial})
        e->setReadOnly(cabecalhoBloqueado);
    cbxFilial->setEnabled(!cabecalhoBloqueado);
    cbxSetor->DefinirSomenteLeitura(cabecalhoBloqueado);
    imgLogotipo->setContextMenuPolicy(cabecalhoBloqueado ? Qt::NoContextMenu : Qt::ActionsContextMenu);
    edtCentroCusto->setReadOnly(Operacao != u"Aprovação");
    edtCliente->setReadOnly(Operacao != u"Aprovação");
    cbxCentroCusto->setEnabled(Operacao == u"Aprovação");
    cbxCliente->setEnabled(Operacao == u"Aprovação");
    btnSalvar->setVisible(!cabecalhoBloqueado);
    PermiteEditar = !obra;
    if (obra || Operacao == u"Aprovação" || Operacao == u"Cópia")
        qryServicosObra.setLockType(db::LockType::ReadOnly);
    const bool soVinculo = Operacao == u"Vinculação";
    const bool orcamento = Operacao != u"Obra" && Operacao != u"Estorno" && Operacao != u"Importação" && Operacao != u"Vinculação"
                           && Operacao != u"Aprovação" && Operacao != u"Cópia";
    const bool manutencaoDoOrcamento = orcamento && Modo == 2;
    // in the budget's own edition only the quantities and compositions change: the requested
    // service, its unit and code stay as the spreadsheet brought them, and no row comes or goes
    const bool bloquearSolicitacao = (orcamento && Modo == 1) || soVinculo || Operacao == u"Aprovação" || Operacao == u"Cópia";
    // the fields are made again at every opening of the rows
    qryServicosObra.afterOpen.chain([this, bloquearSolicitacao, obra, soVinculo](db::Dataset &d) {
        if (bloquearSolicitacao || obra)
            for (const char *c : {"Titulo", "UnidSol"})
                if (db::Field *f = d.findField(QString::fromUtf8(c)))
                    f->setReadOnly(true);
        if (bloquearSolicitacao && !soVinculo)
            if (db::Field *f = d.findField(QString::fromUtf8("Código")))
                f->setReadOnly(true);
    });
    grdServicos->PermiteIncluirExcluir = !(bloquearSolicitacao || (obra && Modo == 1 && Operacao != u"Estorno"));
    // the request's columns leave the works' and the budget's first editions
    if (Modo == 1 && ((orcamento) || Operacao == u"Obra")) {
        QStringList colunas;
        for (const QString &c : grdServicos->selected())
            if (!c.startsWith(QStringLiteral("Titulo\t")) && !c.startsWith(QStringLiteral("UnidSol\t")))
                colunas << c;
        grdServicos->setSelected(colunas);
    }
}

QString TEdicaoObra::sqlDasLinhas() const
{
    return QString::fromUtf8("select * from [ServiçosObra] where Obra = :Obra and [Id_ItensServiçoObra] is null order by ")
           + (ordenadoPorCodigo_ ? QString::fromUtf8("[Código], Identificador") : QStringLiteral("Identificador"));
}

void TEdicaoObra::AlternarOrdemPorCodigo()
{
    if (!grdServicos->GravarAntesDeMudar())
        return;
    const QVariant atual = qryServicosObra.isActive() && !qryServicosObra.isEmpty() ? qryServicosObra.fieldByName(QStringLiteral("Identificador")).value()
                                                                                      : QVariant();
    ordenadoPorCodigo_ = !ordenadoPorCodigo_;
    const bool aberta = qryServicosObra.isActive();
    const QVariant obra = qryServicosObra.paramByName(QStringLiteral("Obra")).value();
    qryServicosObra.close();
    qryServicosObra.setSql(sqlDasLinhas());
    qryServicosObra.paramByName(QStringLiteral("Obra")).setValue(obra);
    if (aberta) {
        qryServicosObra.open();
        if (!atual.isNull())
            qryServicosObra.locate(QStringLiteral("Identificador"), atual);
    }
    grdServicos->datasetModel()->setHighlightedTitle(ordenadoPorCodigo_ ? QString::fromUtf8("Código") : QString(), ui::infoTitleColour());
}

void TEdicaoObra::celulaDeixada(const QModelIndex &atual, const QModelIndex &anterior)
{
    ui::DatasetModel *modelo = grdServicos->datasetModel();
    const auto nome = [modelo](const QModelIndex &i) {
        const db::Field *f = i.isValid() ? modelo->fieldAt(i.column()) : nullptr;
        return f ? f->fieldName() : QString();
    };
    db::Dataset &d = qryServicosObra;
    const QString deixada = nome(anterior);
    if ((deixada == u"Qtde" || deixada == u"BDI") && d.isActive() && anterior.row() == atual.row()) {
        const QVariant agora = d.fieldByName(deixada).value();
        const bool mudou = agora.isNull() != valorAnterior_.isNull() || std::abs(agora.toDouble() - valorAnterior_.toDouble()) > 0.0000004;
        if (mudou) {
            valorAnterior_ = agora;
            if (d.state() == db::DatasetState::Edit)
                d.post();
            if (deixada == u"Qtde") {
                AtualizarBDIDaObra();
                Ajustar();
            }
        }
    }
    const QString entrada = nome(atual);
    if ((entrada == u"Qtde" || entrada == u"BDI") && d.isActive())
        valorAnterior_ = d.fieldByName(entrada).value();
}

void TEdicaoObra::SairDaGrade()
{
    db::Dataset &d = qryServicosObra;
    if (!d.isActive())
        return;
    grdServicos->FecharEditor();
    if (d.state() == db::DatasetState::Insert) {
        if (d.fieldByName(QString::fromUtf8("Serviço")).value().toInt() > 0)
            d.post();
        else
            d.cancel();
    } else if (d.state() == db::DatasetState::Edit) {
        d.post();
    }
}

void TEdicaoObra::FormCloseQuery(bool &podeFechar)
{
    try {
        if (qryObra.isActive() && qryObra.state() == db::DatasetState::Edit)
            Salvar();
        SairDaGrade();
    } catch (const std::exception &e) {
        MostrarException(this, e, QStringLiteral("TEdicaoObra.FormCloseQuery"));
    }
    TJanela::FormCloseQuery(podeFechar);
}

void TEdicaoObra::BuscarLogotipo(const QString &arquivo)
{
    QImage figura(arquivo, "JPEG");
    if (figura.isNull())
        throw EErro(QString::fromUtf8("Arquivo não contém uma imagem JPEG: ") + arquivo);
    QByteArray bitmap;
    QBuffer saida(&bitmap);
    saida.open(QIODevice::WriteOnly);
    figura.save(&saida, "BMP");
    if (qryObra.state() == db::DatasetState::Browse)
        qryObra.edit();
    qryObra.fieldByName(QStringLiteral("Logotipo")).setValue(bitmap);
}

int TEdicaoObra::NumeroDaObra() const
{
    if (!qryObra.isActive() || qryObra.isEmpty())
        return 0;
    return qryObra.fieldByName(QString::fromUtf8("Número")).value().toInt();
}

void TEdicaoObra::Carregar(int numero)
{
    qryObra.cancel();
    qryObra.close();
    qryObra.paramByName(QStringLiteral("CHAVE")).setValue(numero);
    qryObra.open();
    if (qryObra.isEmpty()) {
        const int n = numero;
        Limpar();
        throw EErro(QString::fromUtf8("Registro %1 não encontrado").arg(n));
    }
    edtNumero->setText(QString::number(numero));
    qryServicosObra.close();
    qryServicosObra.paramByName(QStringLiteral("Obra")).setValue(numero);
    qryServicosObra.open();
    AplicarMascaraCodigo();
    AtualizarBDIDaObra();
    Ajustar();
}

int TEdicaoObra::ObterNumeroObra()
{
    bool ok = false;
    const int digitado = edtNumero->text().trimmed().toInt(&ok);
    if (ok && digitado > 0)
        return digitado;
    db::Dataset p(QStringLiteral("stpBuscaNumeracao"));
    p.setConnection(qryObra.connection());
    p.setProcedureName(QStringLiteral("PrxNumObra;1"));
    p.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
    p.execProc();
    return p.paramByName(QStringLiteral("NUMERO")).value().toInt();
}

void TEdicaoObra::Salvar()
{
    if (qryObra.fieldByName(QStringLiteral("Tipo")).asString() == u"Obra") {
        if (qryObra.fieldByName(QStringLiteral("Centro de custo")).asString().trimmed().isEmpty())
            throw EErro(QStringLiteral("Centro de Custo deve ser informado"));
        if (qryObra.fieldByName(QStringLiteral("Cliente")).value().isNull())
            throw EErro(QStringLiteral("Cliente deve ser informado"));
    }
    const double duracao = qryObra.fieldByName(QString::fromUtf8("Duração")).value().toDouble();
    if (std::fabs(std::trunc(duracao * 10) / 10 - duracao) > 0.0000004)
        throw EErro(QString::fromUtf8("Duração só aceita uma casa após a vírgula"));
    const bool insercao = qryObra.state() == db::DatasetState::Insert;
    if (insercao)
        qryObra.fieldByName(QString::fromUtf8("Número")).setValue(ObterNumeroObra());
    if (insercao || qryObra.state() == db::DatasetState::Edit) {
        qryObra.post();
        qryLocalizarObra.close();
    }
    if (insercao)
        Carregar(qryObra.fieldByName(QString::fromUtf8("Número")).value().toInt());
}

void TEdicaoObra::Limpar()
{
    qryObra.cancel();
    qryObra.close();
    qryObra.paramByName(QStringLiteral("CHAVE")).setValue(0);
    qryObra.open();
    qryObra.append();
    qryServicosObra.close();
    qryServicosObra.paramByName(QStringLiteral("Obra")).setValue(0);
    qryServicosObra.open();
    AtualizarBDIDaObra();
    edtNumero->clear();
    if (Operacao != u"Aprovação" && Operacao != u"Estorno")
        edtNumero->setFocus();
    Ajustar();
}

void TEdicaoObra::AprovarOuEstornar()
{
    const int numero = NumeroDaObra();
    if (numero <= 0 || qryObra.state() == db::DatasetState::Insert)
        throw EErro(Operacao == u"Estorno" ? QStringLiteral("Escolha a obra cuja aprovação será estornada")
                                           : QString::fromUtf8("Escolha o orçamento a aprovar"));
    if (qryObra.state() == db::DatasetState::Edit)
        qryObra.post();
    {
        TAmpulheta ampulheta;
        const QString operador = qryObra.connection()->login();
        if (Operacao == u"Estorno")
            composicao_->EstornarAprovacao(numero, operador);
        else
            composicao_->AprovarOrcamento(numero, operador);
    }
    qryLocalizarObra.close();
    MensagemInformacao(Operacao == u"Estorno" ? QString::fromUtf8("Estorno da aprovação realizado com sucesso")
                                              : QString::fromUtf8("Aprovação do orçamento realizada com sucesso"));
    Limpar();
}

void TEdicaoObra::Excluir()
{
    const int numero = NumeroDaObra();
    if (numero <= 0 || qryObra.state() == db::DatasetState::Insert)
        return;
    if (MensagemPergunta(QString::fromUtf8("Você confirma a exclusão da obra/orçamento %1 ?").arg(numero), 4 + 0x100) != 6)
        return;
    try {
        TAmpulheta ampulheta;
        composicao_->ExcluirObra(numero);
    } catch (const std::exception &) {
        Carregar(numero);
        throw;
    }
    qryLocalizarObra.close();
    Limpar();
}

void TEdicaoObra::CopiarOrcamento()
{
    const int origem = NumeroDaObra();
    if (origem <= 0 || qryObra.state() == db::DatasetState::Insert)
        return;
    if (MensagemPergunta(QString::fromUtf8("Você confirma a criação de um novo orçamento que será cópia do orçamento/obra número %1 ?").arg(origem),
                         4 + 0x100)
        != 6)
        return;
    int nova = 0;
    try {
        TAmpulheta ampulheta;
        nova = composicao_->CopiarOrcamento(origem);
    } catch (const std::exception &) {
        Limpar();
        throw;
    }
    qryLocalizarObra.close();
    Carregar(nova);
}

void TEdicaoObra::btnLocalizarClick()
{
    if (!qryLocalizarObra.isActive())
        qryLocalizarObra.open();
    if (LocalizarRegistro(this, qryLocalizarObra, QStringLiteral("LocalizarRegistro de Obra")))
        Carregar(qryLocalizarObra.fieldByName(QString::fromUtf8("Número")).value().toInt());
}

bool TEdicaoObra::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblBDI && evento->type() == QEvent::MouseButtonRelease) {
        ExecutarProtegido(this, QStringLiteral("TEdicaoObra::lblBDIClick"), [this] {
            if (NumeroDaObra() <= 0 || qryObra.state() == db::DatasetState::Insert)
                return;
            EdicaoObra = this;
            AbrirEdicaoObraBDI(this);
            Ajustar();
        });
        return true;
    }
    if (objeto == grdServicos && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const db::Field *f = grdServicos->selectedField();
        if (f && f->fieldName() == u"Cronograma"
            && (tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && tecla->modifiers() == Qt::AltModifier))) {
            ExecutarProtegido(this, QStringLiteral("TEdicaoObra::grdServicosCronogramaDropDown"), [this] { VerCronograma(); });
            return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}

void TEdicaoObra::VerComposicao()
{
    if (qryServicosObra.state() == db::DatasetState::Insert)
        qryServicosObra.post();
    if (!qryServicosObra.isActive() || qryServicosObra.isEmpty() || qryServicosObra.fieldByName(QString::fromUtf8("Serviço")).value().isNull())
        return;
    EdicaoObra = this;
    const QVariant linha = qryServicosObra.fieldByName(QStringLiteral("Identificador")).value();
    // the composition moves among the works' rows: every row shown reads its costs again
    if (AbrirEdicaoObraCustoUnitario(this, linha.toInt(), PermiteEditar)) {
        qryServicosObra.close();
        qryServicosObra.open();
        qryServicosObra.locate(QStringLiteral("Identificador"), linha);
    }
    AtualizarBDIDaObra();
    Ajustar();
}

void TEdicaoObra::VerCronograma()
{
    if (qryServicosObra.state() == db::DatasetState::Insert)
        qryServicosObra.post();
    if (!qryServicosObra.isActive() || qryServicosObra.isEmpty() || qryServicosObra.fieldByName(QStringLiteral("Qtde")).value().isNull())
        return;
    const QDate inicio = qryObra.fieldByName(QStringLiteral("DataInicio")).value().toDateTime().date();
    if (!inicio.isValid())
        throw EErro(QString::fromUtf8("Data de início da obra deve ser informada"));
    const double duracao = qryObra.fieldByName(QString::fromUtf8("Duração")).value().toDouble();
    if (AbrirMontarCronogramaDoServico(this, qryServicosObra.fieldByName(QStringLiteral("Identificador")).value().toInt(), inicio, duracao, PermiteEditar))
        qryServicosObra.refreshInPlace();
    Ajustar();
}

void TEdicaoObra::AtualizarBDIDaObra()
{
    BDIDaObra = 1;
    const int numero = NumeroDaObra();
    if (numero > 0 && qryObra.connection()) {
        db::Dataset q(QStringLiteral("qryBDIdaObra"));
        q.setConnection(qryObra.connection());
        q.setSql(QStringLiteral("select dbo.ObterBDI(:Obra) as BDI"));
        q.paramByName(QStringLiteral("Obra")).setValue(numero);
        q.open();
        const QVariant v = q.field(0).value();
        BDIDaObra = v.isNull() ? 0 : v.toDouble();
    }
}

void TEdicaoObra::AplicarMascaraCodigo()
{
    QString mascara = qryObra.isActive() ? qryObra.fieldByName(QStringLiteral("Mascara")).asString() : QString();
    mascara.replace(u'X', u'a').replace(u'x', u'a');
    if (db::Field *f = qryServicosObra.findField(QString::fromUtf8("Código")))
        f->setEditMask(mascara.trimmed().isEmpty() ? QString() : mascara + QStringLiteral(";0;_"));
}

std::pair<double, double> TEdicaoObra::Totais()
{
    const int numero = NumeroDaObra();
    if (numero <= 0)
        return {0, 0};
    // one statement for the whole spreadsheet, each row costed and rounded as the functions do
    // (half away from zero at the sixth decimal), so that one line comes back, not a line a row
    const auto seisCasas = [](const QString &v) {
        return QStringLiteral("(case when %1 < 0 then -floor(-(%1) * 1000000 + 0.5001) else floor((%1) * 1000000 + 0.5001) end / 1000000.0)").arg(v);
    };
    // the kind of each input of the works read once, not an accent-blind comparison per item:
    // the labour and equipment inputs go into the statement as bound lists
    QList<QVariant> maoDeObra, equipamentos;
    {
        db::Dataset k(QStringLiteral("qryTiposDosInsumosDaObra"));
        k.setConnection(qryObra.connection());
        k.setLockType(db::LockType::ReadOnly);
        k.setSql(QString::fromUtf8("select m.NUMREF, case when m.TipoInsumo = 'Mão de obra' then 1 when m.TipoInsumo = 'Equipamento' then 2 else 0 end as K "
                                   "from REF m where m.NUMREF in (select distinct x.Material from [ItensServiçoObra] x "
                                   "join [ServiçosObra] y on y.Identificador = x.[Id_ServiçosObra] where y.Obra = :Obra)"));
        k.paramByName(QStringLiteral("Obra")).setValue(numero);
        k.open();
        for (; !k.eof(); k.next()) {
            const int tipo = k.field(1).value().toInt();
            if (tipo == 1)
                maoDeObra << k.field(0).value();
            else if (tipo == 2)
                equipamentos << k.field(0).value();
        }
    }
    const auto lista = [](const char *prefixo, qsizetype n) {
        QStringList nomes;
        for (qsizetype i = 0; i < n; ++i)
            nomes << QStringLiteral(":%1%2").arg(QLatin1String(prefixo)).arg(i);
        return nomes.isEmpty() ? QStringLiteral("null") : nomes.join(QStringLiteral(", "));
    };
    db::Dataset q(QStringLiteral("qryObterTotaisDaObra"));
    q.setConnection(qryObra.connection());
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QString::fromUtf8("select coalesce(sum(c.C * c.Qtde), 0) as Custo, coalesce(sum(%2 * c.Qtde), 0) as Preco from ("
                               "select u.Qtde, coalesce(u.BDI, :Fator) as F, %1 as C from ("
                               "select s.Qtde, s.BDI, coalesce(sum(case when i.Material in (%3) "
                               "then 1.0 * coalesce(i.Qtde, 0) * coalesce(i.Valor, 0) / coalesce(nullif(s.[Produção], 0), 1) "
                               "when i.Material in (%4) then (1.0 * coalesce(i.Qtde, 0) * coalesce(i.FatorProdutivo, 1) * coalesce(i.Valor, 0) "
                               "+ 1.0 * coalesce(i.Qtde, 0) * (1 - coalesce(i.FatorProdutivo, 1)) * coalesce(i.CustoImprodutivo, 0)) "
                               "/ coalesce(nullif(s.[Produção], 0), 1) "
                               "else 1.0 * coalesce(i.Qtde, 0) * coalesce(i.Valor, 0) end), 0) as U from [ServiçosObra] s "
                               "left join [ItensServiçoObra] i on i.[Id_ServiçosObra] = s.Identificador "
                               "where s.Obra = :Obra and s.[Id_ItensServiçoObra] is null group by s.Identificador, s.Qtde, s.BDI) u) c")
                 .arg(seisCasas(QStringLiteral("u.U")), seisCasas(QStringLiteral("c.C * c.F")), lista("M", maoDeObra.size()), lista("E", equipamentos.size())));
    for (qsizetype i = 0; i < maoDeObra.size(); ++i)
        q.paramByName(QStringLiteral("M%1").arg(i)).setValue(maoDeObra[i]);
    for (qsizetype i = 0; i < equipamentos.size(); ++i)
        q.paramByName(QStringLiteral("E%1").arg(i)).setValue(equipamentos[i]);
    q.paramByName(QStringLiteral("Obra")).setValue(numero);
    q.paramByName(QStringLiteral("Fator")).setValue(BDIDaObra);
    q.open();
    if (q.isEmpty())
        return {0, 0};
    return {database::ArredondarObra(q.field(0).value().toDouble(), 2), database::ArredondarObra(q.field(1).value().toDouble(), 2)};
}

void TEdicaoObra::Ajustar()
{
    if (destruindo_ || !lblBDI || !qryObra.isActive())
        return;
    const bool inserindo = qryObra.state() == db::DatasetState::Insert;
    if (qryObra.fieldByName(QStringLiteral("BDI")).value().isNull()) {
        lblBDI->setText(QStringLiteral("BDI: ") + brasil().toString(BDIDaObra, 'f', 4));
        lblBDI->setStyleSheet(QString());
    } else {
        lblBDI->setText(QStringLiteral("BDI constante"));
        lblBDI->setStyleSheet(QStringLiteral("color: red"));
    }
    btnCopiar->setEnabled(!inserindo);
    btnMascara->setEnabled(!inserindo);
    for (QPushButton *b : {btnCotacao, btnCustoImprodutivo})
        b->setEnabled(!inserindo && PermiteEditar && NumeroDaObra() > 0);
    btnComposicao->setEnabled(!inserindo && qryServicosObra.isActive() && !qryServicosObra.isEmpty()
                              && !qryServicosObra.fieldByName(QStringLiteral("Qtde")).value().isNull());
    grdServicos->setEnabled(!inserindo && Operacao != u"Aprovação" && Operacao != u"Estorno");
    btnSalvar->setEnabled(qryObra.state() != db::DatasetState::Browse);
    if (db::Field *f = qryServicosObra.findField(QStringLiteral("BDI")))
        f->setReadOnly(!chkPermitirEditarBDI->isChecked());
    const auto [custo, preco] = Totais();
    // the works' totals in the grid's footer, under the two "Total" columns
    for (int coluna = 0; coluna < grdServicos->model()->columnCount(); ++coluna)
        if (const db::Field *f = grdServicos->fieldAtColumn(coluna)) {
            if (f->fieldName() == u"CustoTotal")
                grdServicos->setFooterText(coluna, brasil().toString(custo, 'f', 2));
            else if (f->fieldName() == u"PrecoTotal")
                grdServicos->setFooterText(coluna, brasil().toString(preco, 'f', 2));
        }
}

void TEdicaoObra::calcularLinha(db::Dataset &d)
{
    const QVariant servico = d.fieldByName(QString::fromUtf8("Serviço")).value();
    const QVariant id = d.fieldByName(QStringLiteral("Identificador")).value();
    if (servico.isNull() || id.isNull() || !d.connection())
        return;
    db::Dataset q(QStringLiteral("qryObterValoresDoServico"));
    q.setConnection(d.connection());
    q.setSql(QString::fromUtf8("select c.[Descrição], c.Unidade, dbo.ObterCustoUnitarioServico(:Id) as Custo, "
                               "dbo.ObterPrecoUnitarioServicoInformandoBDI(:Id, :BDIdaObra) as Preco, "
                               "(select count(*) from [CronogramaServiçoObra] g where g.[Id_ServiçosObra] = :Id and g.[Programação] = "
                               "(select max([Programação]) from [CronogramaServiçoObra] h where h.[Id_ServiçosObra] = :Id)) as Meses "
                               "from (select 1 as Um) u left join [Serviço] c on c.[Número] = :Servico"));
    q.paramByName(QStringLiteral("Id")).setValue(id);
    q.paramByName(QStringLiteral("BDIdaObra")).setValue(BDIDaObra);
    q.paramByName(QStringLiteral("Servico")).setValue(servico);
    q.open();
    const double qtde = d.fieldByName(QStringLiteral("Qtde")).value().toDouble();
    d.fieldByName(QStringLiteral("Descricao")).setValue(q.field(0).value());
    d.fieldByName(QStringLiteral("Unidade")).setValue(q.field(1).value());
    d.fieldByName(QStringLiteral("CustoUnitario")).setValue(q.field(2).value());
    d.fieldByName(QStringLiteral("CustoTotal")).setValue(q.field(2).value().toDouble() * qtde);
    d.fieldByName(QStringLiteral("PrecoUnitario")).setValue(q.field(3).value());
    d.fieldByName(QStringLiteral("PrecoTotal")).setValue(q.field(3).value().toDouble() * qtde);
    const int meses = q.field(4).value().toInt();
    d.fieldByName(QStringLiteral("Cronograma")).setValue(meses == 0 ? QStringLiteral("Indefinido") : QString::number(meses) + QStringLiteral(" meses"));
}

void TEdicaoObra::antesDeGravarLinha(db::Dataset &d)
{
    const QVariant servico = d.fieldByName(QString::fromUtf8("Serviço")).value();
    const double qtde = d.fieldByName(QStringLiteral("Qtde")).value().toDouble();
    if (!servico.isNull()) {
        if (qtde < 0.0000004)
            throw EErro(QString::fromUtf8("Composição não pode ser vinculada a serviço sem quantidade definida"));
        const bool mudou = d.state() == db::DatasetState::Insert || d.fieldByName(QString::fromUtf8("Serviço")).oldValue() != servico;
        if (mudou && d.state() != db::DatasetState::Insert && Operacao != u"Vinculação")
            throw EErro(QString::fromUtf8("Composição não pode ser informada ou alterada por esta rotina, ir em 'Movimento/Orçamento/Vincular composição'"));
        db::Dataset c(QStringLiteral("qryServico"));
        c.setConnection(d.connection());
        c.setSql(QString::fromUtf8("select count(*) from [Serviço] where [Número] = :N"));
        c.paramByName(QStringLiteral("N")).setValue(servico);
        c.open();
        if (c.field(0).value().toInt() == 0)
            throw EErro(QString::fromUtf8("Composição %1 não cadastrada").arg(servico.toInt()));
        composicaoPendente_ = mudou;
    }
    if (d.state() != db::DatasetState::Insert)
        return;
    d.fieldByName(QStringLiteral("Obra")).setValue(NumeroDaObra());
    if (d.fieldByName(QString::fromUtf8("Produção")).value().isNull())
        d.fieldByName(QString::fromUtf8("Produção")).setValue(1);
    if (d.fieldByName(QString::fromUtf8("Código")).asString().trimmed().isEmpty()) {
        const QString mascara = qryObra.fieldByName(QStringLiteral("Mascara")).asString();
        const QString codigo = InserirComoFilho ? PrimeiroCodigoFilho(CodigoAnterior, mascara, false) : ProximoCodigo(CodigoAnterior, false);
        d.fieldByName(QString::fromUtf8("Código")).setValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
    }
}

void TEdicaoObra::aposGravarLinha(db::Dataset &d)
{
    if (!composicaoPendente_)
        return;
    composicaoPendente_ = false;
    const int linha = d.fieldByName(QStringLiteral("Identificador")).value().toInt();
    const int servico = d.fieldByName(QString::fromUtf8("Serviço")).value().toInt();
    db::Connection &c = *d.connection();
    // the composition of a service of another works, chosen in its dialog
    int origem = 0;
    if (chkBuscarEmOutra->isVisibleTo(this) && chkBuscarEmOutra->isChecked()) {
        TEdicaoObraPedeObra pede(this);
        for (;;) {
            if (ui::runModal(&pede) != QDialog::Accepted)
                return;
            db::Dataset q(QStringLiteral("qryServicoDeOutraObra"));
            q.setConnection(&c);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(QString::fromUtf8("select count(*) from [ServiçosObra] where Identificador = :Id and [Id_ItensServiçoObra] is null"));
            q.paramByName(QStringLiteral("Id")).setValue(pede.Servico());
            q.open();
            if (q.field(0).value().toInt() == 0)
                MensagemErro(QString::fromUtf8("Este serviço não existe na obra ") + pede.edtObra->text());
            else if (pede.Servico() == linha)
                MensagemErro(QString::fromUtf8("Serviço destino é o mesmo de origem"));
            else {
                origem = pede.Servico();
                break;
            }
        }
    }
    {
        TAmpulheta ampulheta;
        db::TransactionGuard t(c);
        // a new composition replaces the row's items and schedule
        if (Operacao == u"Vinculação")
            composicao_->ExcluirComposicaoServico(linha);
        if (origem > 0)
            composicao_->CopiarComposicaoDeOutraObra(linha, origem);
        else
            composicao_->CopiarComposicaoDoCatalogo(linha, servico, NumeroDaObra());
        t.commit();
    }
    AtualizarBDIDaObra();
    d.refreshInPlace();
    Ajustar();
}

void TEdicaoObra::antesDeExcluirLinha(db::Dataset &d)
{
    const QVariant id = d.fieldByName(QStringLiteral("Identificador")).value();
    if (id.isNull())
        return;
    db::Connection &c = *d.connection();
    // the deletion of a whole works holds its own transaction already
    std::optional<db::TransactionGuard> t;
    if (!c.inTransaction())
        t.emplace(c);
    composicao_->ExcluirComposicaoServico(id.toInt());
    if (t)
        t->commit();
}

void AbrirEdicaoObra(std::unique_ptr<TSolicitante> solicitante, const QString &item, const QString &operacao)
{
    const int modo = item.startsWith(QStringLiteral("imc")) ? 2 : 1;
    const QString nome = QStringLiteral("EdicaoObra") + (modo == 2 ? QStringLiteral("Manutencao") : QString()) + ObterNomeOperacaoObra(operacao);
    if (editorAberto) {
        if (editorAberto->objectName() != nome)
            throw EErro(QString::fromUtf8("Janela para edição/manutenção de orçamento/obra já está ativa"));
        ui::bringToFront(editorAberto);
        return;
    }
    auto *janela = new TEdicaoObra(ui::mainWindow(), std::move(solicitante), modo, operacao);
    editorAberto = janela;
    EdicaoObra = janela;
    MostrarForm(janela);
}

int ObterObraEmEdicao()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *e = qobject_cast<TEdicaoObra *>(w))
            return e->NumeroDaObra();
    return 0;
}

void AbrirEdicaoObraMascara(TEdicaoObra *editor)
{
    if (!editor)
        return;
    QDialog janela(ui::mainWindow());
    janela.setObjectName(QStringLiteral("EdicaoObraMascara"));
    janela.setWindowTitle(QString::fromUtf8("Máscara"));
    const QString anterior = editor->qryObra.fieldByName(QStringLiteral("Mascara")).asString();
    auto *edit = new TDBEdicao(&janela, QStringLiteral("edtMascara"), &editor->dtsObra, QStringLiteral("Mascara"));
    auto *rotulo = new QLabel(QString::fromUtf8("Máscara do código do serviço desta obra: "), &janela);
    rotulo->setBuddy(edit);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), &janela);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    auto *raiz = new QVBoxLayout(&janela);
    raiz->addWidget(rotulo);
    raiz->addWidget(edit);
    raiz->addWidget(fechar, 0, Qt::AlignRight);
    QObject::connect(fechar, &QPushButton::clicked, &janela, &QDialog::accept);
    ui::runModal(&janela);
    // what was typed reaches the record, which the editor's header saves
    db::Field &campo = editor->qryObra.fieldByName(QStringLiteral("Mascara"));
    if (edit->text() != campo.asString()) {
        if (editor->qryObra.state() == db::DatasetState::Browse)
            editor->qryObra.edit();
        campo.setValue(edit->text().isEmpty() ? QVariant() : QVariant(edit->text()));
    }
    if (editor->qryObra.fieldByName(QStringLiteral("Mascara")).asString() != anterior)
        editor->AplicarMascaraCodigo();
}
