#include "dbtools/importacao/ImportacaoOutroBancoDados.h"

#include "Repositorio/core/Dicionario.h"
#include "dbtools/importacao/Transferencia.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TImportacaoOutroBDEvolucao::TImportacaoOutroBDEvolucao(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("ImportacaoOutroBDEvolucao"));
    setWindowTitle(QStringLiteral("Importando"));
    setSizeGripEnabled(true);
    resize(640, 420);
    pgbTabela = new QProgressBar(this);
    pgbTabela->setObjectName(QStringLiteral("pgbTabela"));
    pgbTabela->setTextVisible(false);
    AdicionarAoCorpo(pgbTabela, 0);
    lblErros = new QLabel(QStringLiteral("Erros:"), this);
    lblErros->setObjectName(QStringLiteral("lblErros"));
    AdicionarAoCorpo(lblErros, 0);
    lblImprimirErros = new QLabel(QStringLiteral("Imprimir os erros listados abaixo"), this);
    lblImprimirErros->setObjectName(QStringLiteral("lblImprimirErros"));
    lblImprimirErros->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
    lblImprimirErros->setCursor(Qt::PointingHandCursor);
    lblImprimirErros->setVisible(false);
    lblImprimirErros->installEventFilter(this);
    AdicionarAoCorpo(lblImprimirErros, 0);
    lstErros = new QTreeWidget(this);
    lstErros->setObjectName(QStringLiteral("lstErros"));
    lstErros->setRootIsDecorated(false);
    lstErros->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstErros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstErros->setHeaderLabels({QStringLiteral("Tabela"), QStringLiteral("Campo"), QString::fromUtf8("Descrição"), QStringLiteral("Comando")});
    for (const auto &[coluna, largura] : {std::pair{0, 100}, {1, 80}, {2, 220}, {3, 200}})
        lstErros->setColumnWidth(coluna, largura);
    AdicionarAoCorpo(lstErros, 1);
}

void TImportacaoOutroBDEvolucao::AdicionarErro(const dbtools::TErroDaImportacao &erro)
{
    try {
        new QTreeWidgetItem(lstErros, {erro.Tabela, erro.Campo, erro.Descricao, erro.Comando});
    } catch (...) {
    }
}

void TImportacaoOutroBDEvolucao::PrepararTabela(int maximo)
{
    pgbTabela->setRange(0, std::max(maximo, 1));
    pgbTabela->setValue(0);
    passoDaTabela_ = dbtools::PassoDaBarra(maximo);
}

void TImportacaoOutroBDEvolucao::AvancarTabela()
{
    pgbTabela->setValue(std::min(pgbTabela->maximum(), pgbTabela->value() + 1));
    if (pgbTabela->value() % passoDaTabela_ == 0)
        QCoreApplication::processEvents();
}

void TImportacaoOutroBDEvolucao::PrepararGeral(int maximo)
{
    pgbEvolucao->setRange(0, std::max(maximo, 1));
    pgbEvolucao->setValue(0);
}

void TImportacaoOutroBDEvolucao::AvancarGeral()
{
    pgbEvolucao->setValue(std::min(pgbEvolucao->maximum(), pgbEvolucao->value() + 1));
    QCoreApplication::processEvents();
}

void TImportacaoOutroBDEvolucao::lblImprimirErrosClick()
{
    ImprimirListaDaEvolucao(QString::fromUtf8("Importação: Erros"), *lstErros);
}

bool TImportacaoOutroBDEvolucao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblImprimirErros && evento->type() == QEvent::MouseButtonRelease) {
        ExecutarProtegido(this, QStringLiteral("TImportacaoOutroBDEvolucao::lblImprimirErrosClick"), [this] { lblImprimirErrosClick(); });
        return true;
    }
    return TEvolucao::eventFilter(objeto, evento);
}

namespace {

// A remembered connection string keeps no password.
QString SemSenha(QString conexao)
{
    if (!ObterValorConexao(conexao, QStringLiteral("Password")).isEmpty())
        DefinirValorConexao(conexao, QStringLiteral("Password"), QString());
    return conexao;
}

QString Simnao(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

}

TImportacaoOutroBancoDados::TImportacaoOutroBancoDados(QWidget *dono) : TJanela(dono, false)
{
    setObjectName(QStringLiteral("ImportacaoOutroBancoDados"));
    setWindowTitle(QString::fromUtf8("Importação de outro Banco de Dados"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QString::fromUtf8("Banco de Dados origem"), this);
    auto *grade = new QGridLayout(grupo);
    const auto linha = [&](int l, const QString &rotulo, QLabel *&lbl, QLineEdit *&edt, QToolButton *&btn, const QString &nome) {
        lbl = new QLabel(rotulo, grupo);
        edt = new QLineEdit(grupo);
        edt->setObjectName(nome);
        edt->setMinimumWidth(360);
        lbl->setBuddy(edt);
        btn = new QToolButton(grupo);
        btn->setObjectName(nome + QStringLiteral("Botao"));
        btn->setText(QStringLiteral("..."));
        grade->addWidget(lbl, l, 0);
        grade->addWidget(edt, l, 1);
        grade->addWidget(btn, l, 2);
    };
    QLabel *lblAliasEmpresa = nullptr;
    linha(0, QStringLiteral("Empresa"), lblAliasEmpresa, edtAliasEmpresa, btnAliasEmpresa, QStringLiteral("edtAliasEmpresa"));
    linha(1, QStringLiteral("Geral"), lblAliasGeral, edtAliasGeral, btnAliasGeral, QStringLiteral("edtAliasGeral"));
    lblAliasGeral->setObjectName(QStringLiteral("lblAliasGeral"));
    layout->addWidget(grupo);

    auto *caixas = new QHBoxLayout;
    chbDos = new QCheckBox(QString::fromUtf8("Versão DOS"), this);
    chbDos->setObjectName(QStringLiteral("chbDos"));
    chbAnsi = new QCheckBox(QStringLiteral("Converter para &Ansi"), this);
    chbAnsi->setObjectName(QStringLiteral("chbAnsi"));
    chbAnsi->setEnabled(false);
    chbAcrescentar = new QCheckBox(PersonalizacaoCliente(16) ? QStringLiteral("Importar caixa") : QStringLiteral("Acrescentar"), this);
    chbAcrescentar->setObjectName(QStringLiteral("chbAcrescentar"));
    caixas->addWidget(chbDos);
    caixas->addWidget(chbAnsi);
    caixas->addWidget(chbAcrescentar);
    caixas->addStretch();
    layout->addLayout(caixas);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);

    Memoria.addText(QStringLiteral("edtAliasEmpresa.Text"), [this] { return SemSenha(edtAliasEmpresa->text()); },
                    [this](const QString &v) { edtAliasEmpresa->setText(v); });
    Memoria.addText(QStringLiteral("edtAliasGeral.Text"), [this] { return SemSenha(edtAliasGeral->text()); },
                    [this](const QString &v) { edtAliasGeral->setText(v); });
    for (QCheckBox *c : {chbAnsi, chbDos, chbAcrescentar})
        Memoria.addText(c->objectName() + QStringLiteral(".Checked"), [c] { return Simnao(c->isChecked()); },
                        [c](const QString &v) { c->setChecked(v == u"S"); });
    Memoria.afterRestore = [this] { AtualizarControles(); };

    connect(edtAliasEmpresa, &QLineEdit::textChanged, this, [this] { AtualizarControles(); });
    connect(chbDos, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    connect(chbAcrescentar, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    connect(btnAliasEmpresa, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TImportacaoOutroBancoDados::edtAliasEmpresaButtonClick"), [this] { edtAliasEmpresaButtonClick(); }));
    connect(btnAliasGeral, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TImportacaoOutroBancoDados::edtAliasGeralButtonClick"), [this] { edtAliasGeralButtonClick(); }));
    connect(btnImportar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TImportacaoOutroBancoDados::btnImportarClick"), [this] { btnImportarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    AtualizarControles();
    InicializarCustomizacao();
}

const dbtools::TModoDeImportacao &TImportacaoOutroBancoDados::modo() const
{
    return dbtools::ModoDaImportacao(chbDos->isChecked(), chbAcrescentar->isChecked(), PersonalizacaoCliente(16));
}

void TImportacaoOutroBancoDados::AtualizarControles()
{
    btnImportar->setEnabled(!edtAliasEmpresa->text().isEmpty());
    const bool acrescentar = chbAcrescentar->isChecked();
    lblAliasGeral->setEnabled(!acrescentar);
    edtAliasGeral->setEnabled(!acrescentar);
    btnAliasGeral->setEnabled(!acrescentar);
    chbDos->setEnabled(!acrescentar);
    chbAnsi->setEnabled(acrescentar || chbDos->isChecked());
}

void TImportacaoOutroBancoDados::edtAliasEmpresaButtonClick()
{
    if (chbDos->isChecked() || chbAcrescentar->isChecked()) {
        const QString pasta = QFileDialog::getExistingDirectory(this, {}, edtAliasEmpresa->text());
        if (!pasta.isEmpty())
            edtAliasEmpresa->setText(QDir::toNativeSeparators(pasta));
        return;
    }
    QString conexao = edtAliasEmpresa->text().isEmpty() ? QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False")
                                                        : edtAliasEmpresa->text();
    if (ModuloDados && ModuloDados->SelecionarConexao(conexao))
        edtAliasEmpresa->setText(conexao);
}

void TImportacaoOutroBancoDados::edtAliasGeralButtonClick()
{
    if (chbDos->isChecked()) {
        const QString pasta = QFileDialog::getExistingDirectory(this, {}, edtAliasGeral->text());
        if (!pasta.isEmpty())
            edtAliasGeral->setText(QDir::toNativeSeparators(pasta));
        return;
    }
    QString conexao = edtAliasGeral->text().isEmpty() ? QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False")
                                                      : edtAliasGeral->text();
    if (ModuloDados && ModuloDados->SelecionarConexao(conexao))
        edtAliasGeral->setText(conexao);
}

void TImportacaoOutroBancoDados::btnImportarClick()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    const dbtools::TModoDeImportacao &m = modo();
    TAmpulheta ampulheta;
    const bool transferencia = m.Modo == dbtools::EModoDeImportacao::Transferencia;
    struct TOrigens {
        db::Connection &empresa, &geral;
        ~TOrigens()
        {
            empresa.close();
            geral.close();
        }
    } origens{BancoEmpresaOrigem, BancoGeralOrigem};
    if (transferencia) {
        const std::vector<const db::Connection *> destinos{&ModuloDados->Empresa, &ModuloDados->EmpresaAdm, &ModuloDados->Geral,
                                                           &ModuloDados->GeralAdm};
        dbtools::AbrirOrigem(BancoEmpresaOrigem, edtAliasEmpresa->text(), destinos);
        const QString geral = edtAliasGeral->text().trimmed().isEmpty() ? edtAliasEmpresa->text() : edtAliasGeral->text();
        dbtools::AbrirOrigem(BancoGeralOrigem, geral, destinos);
    }
    auto *evolucao = new TImportacaoOutroBDEvolucao(nullptr);
    QPointer<TImportacaoOutroBDEvolucao> viva(evolucao);
    try {
        evolucao->Iniciar();
        dbtools::TAndamentoDaImportacao a;
        a.Fase = [evolucao](const QString &f) { evolucao->DefinirFase(f); };
        a.Cancelado = [evolucao] { return evolucao->Cancelado(); };
        a.Erro = [evolucao](const dbtools::TErroDaImportacao &e) { evolucao->AdicionarErro(e); };
        a.MaximoGeral = [evolucao](int n) { evolucao->PrepararGeral(n); };
        a.AvancarGeral = [evolucao] { evolucao->AvancarGeral(); };
        a.MaximoDaTabela = [evolucao](int n) { evolucao->PrepararTabela(n); };
        a.AvancarTabela = [evolucao] { evolucao->AvancarTabela(); };
        const QString pasta = edtAliasEmpresa->text().trimmed();
        if (m.Modo == dbtools::EModoDeImportacao::VendasCaixa) {
            // both files in one transaction: a failure or a cancel leaves nothing of the run
            QString fase = QString::fromUtf8("Importação concluída");
            try {
                dbtools::ImportarVendasCaixa(ModuloDados->Empresa, pasta, ModuloDados->ObterNomeOperador(), a);
                evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
            } catch (const EAbort &) {
                fase = QString::fromUtf8("Importação cancelada");
            } catch (const std::exception &) {
                fase = QString::fromUtf8("Importação não realizada");
            }
            evolucao->DefinirFase(fase);
            evolucao->lblImprimirErros->setVisible(evolucao->lstErros->topLevelItemCount() > 0);
            evolucao->Terminar(true);
            return;
        }
        dbtools::TOpcoesDoAcrescimo o;
        o.Pasta = pasta;
        o.ConverterOem = chbAnsi->isChecked();
        o.Operador = ModuloDados->ObterNomeOperador();
        std::vector<dbtools::TItemDaImportacao> itens = dbtools::ItensDaImportacao(m, pasta);
        if (transferencia) {
            // the tables others point to first, so each row finds its parent
            std::vector<const TInfoTabelaDicionario *> tabelas;
            for (const auto &i : itens)
                tabelas.push_back(i.Tabela);
            itens.clear();
            for (const TInfoTabelaDicionario *t : dbtools::OrdenarPelasChaves(ModuloDados->Empresa, tabelas))
                itens.push_back({t->Nome, t});
        }
        const dbtools::TResultadoDaImportacao r = dbtools::ExecutarImportacao(
            m, itens,
            [&](const dbtools::TItemDaImportacao &item) {
                struct TBarra {
                    QProgressBar *b;
                    ~TBarra() { b->setValue(0); }
                } barra{evolucao->pgbTabela};
                if (transferencia) {
                    const bool geral = item.Tabela->Geral;
                    dbtools::ImportarTabela(geral ? BancoGeralOrigem : BancoEmpresaOrigem, geral ? ModuloDados->Geral : ModuloDados->Empresa,
                                            *item.Tabela, a);
                    return;
                }
                if (m.Modo == dbtools::EModoDeImportacao::VersaoDOS) {
                    dbtools::ImportarTabelaVersaoDOS(ModuloDados->Empresa, *item.Tabela, pasta, edtAliasGeral->text(), a);
                    return;
                }
                dbtools::AcrescentarArquivoDbf(ModuloDados->Empresa, *item.Tabela, item.Nome, o, a);
            },
            a);
        if (!r.Cancelada)
            evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->maximum());
        evolucao->lblImprimirErros->setVisible(evolucao->lstErros->topLevelItemCount() > 0);
        evolucao->Terminar(true);
    } catch (const EAbort &) {
        if (viva)
            viva->Terminar(false);
    } catch (...) {
        if (viva)
            viva->Terminar(false);
        throw;
    }
}

namespace dbtools {

void AbrirImportacaoOutroBancoDados()
{
    TAmpulheta ampulheta;
    MostrarForm(new TImportacaoOutroBancoDados(ui::mainWindow()));
}

void RegistrarImportacaoOutroBancoDados()
{
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::imbImportacaoOutroBancoDados, [](const TPedidoDoMenu &) {
                                                            // another installation's data goes into every table
                                                            if (!JanelaPrincipal() || !JanelaPrincipal()->OperadorAdministrador())
                                                                throw EErro(RecusaAoNaoAdministrador(QStringLiteral("imbImportacaoOutroBancoDados")));
                                                            AbrirImportacaoOutroBancoDados();
                                                        }}});
}

}
