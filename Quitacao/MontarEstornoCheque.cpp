#include "Quitacao/MontarEstornoCheque.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString MoedaDoCheque(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}

TMontarEstorno::TMontarEstorno(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarEstorno"));
    setWindowTitle(QStringLiteral("Estorno de emissão de cheque: Seleção"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    DBNumDoc = new QLineEdit(this);
    DBNumDoc->setObjectName(QStringLiteral("DBNumDoc"));
    DBNumDoc->setMaxLength(20);
    campos->addRow(QStringLiteral("Nº do cheque"), DBNumDoc);
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaxLength(4);
    campos->addRow(QStringLiteral("Conta "), edtConta);
    layout->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Estornar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    layout->addLayout(botoes);
    lstDocs = new QTreeWidget(this);
    lstDocs->setObjectName(QStringLiteral("lstDocs"));
    lstDocs->setRootIsDecorated(false);
    lstDocs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstDocs->setHeaderLabels({QStringLiteral("Histórico"), QStringLiteral("Data de emissão"), QStringLiteral("Conta"), QStringLiteral("Documento"),
                              QStringLiteral("Número"), QStringLiteral("Valor"), QStringLiteral("Favorecido"), QStringLiteral("Agrupamento"),
                              QStringLiteral("Lançamento")});
    layout->addWidget(lstDocs, 1);
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    layout->addWidget(lblSituacao);
    resize(820, 420);
    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarEstorno::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnCancelar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarEstorno::btnCancelarClick"), [this] { EstornarSelecionados(); }));
    InicializarCustomizacao();
}

void TMontarEstorno::Pesquisar()
{
    QStringList linhas{
        "select Numchq, min(Codconta) as Codconta, min(Coddoc) as Coddoc, min(Numdoc) as Numdoc, min(Dataemi) as Dataemi, min(Favorecido) as Favorecido, min(Historico) as Historico, sum(Valor) as Valor, min(Numlan) as Numlan",
        "from diario",
        "where numdoc is not null and rtrim(numdoc) <> '' and numchq <> 0",
        "and numdoc like :NUMDOC",
        "and (d_c in ('D', 'S', ' ') or d_c is null)",
        "and (ticado in ('F', 'N', ' ') or ticado is null)",
        "and codconta = :CODCONTA",
        "group by Numchq",
        "union all",
        "select Numchq, Codconta, Coddoc, Numdoc, Dataemi, Favorecido, Historico, (Valor*1) as Valor, Numlan",
        "from diario",
        "where numdoc is not null and rtrim(numdoc) <> '' and (numchq = 0 or numchq is null)",
        "and numdoc like :NUMDOC2",
        "and (d_c in ('D', 'S', ' ') or d_c is null)",
        "and (ticado in ('F', 'N', ' ') or ticado is null)",
        "and codconta = :CODCONTA2",
        "order by Codconta, Coddoc, Numdoc",
    };
    const QString numero = DBNumDoc->text().trimmed();
    const QString conta = edtConta->text().trimmed();
    if (numero.isEmpty()) {
        linhas[3].clear();
        linhas[12].clear();
    }
    // A cheque number finds the cheque whatever its account.
    if (conta.isEmpty() || !numero.isEmpty()) {
        linhas[6].clear();
        linhas[15].clear();
    }
    TAmpulheta ampulheta;
    db::Dataset d(QStringLiteral("qryDiario"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(linhas.join(u'\n'));
    for (const char *p : {"NUMDOC", "NUMDOC2"})
        if (db::Param *param = d.findParam(QString::fromLatin1(p)))
            param->setValue(numero);
    for (const char *p : {"CODCONTA", "CODCONTA2"})
        if (db::Param *param = d.findParam(QString::fromLatin1(p)))
            param->setValue(conta);
    d.open();
    lstDocs->clear();
    int linhasAchadas = 0;
    for (d.first(); !d.eof() && linhasAchadas < 1000; d.next()) {
        const auto v = [&](const char *c) { return d.fieldByName(QString::fromLatin1(c)).value(); };
        const int agrupamento = v("Numchq").toInt();
        auto *item = new QTreeWidgetItem(lstDocs);
        item->setText(0, v("Historico").toString().trimmed() + (agrupamento > 0 ? QStringLiteral(" e outros") : QString()));
        item->setText(1, v("Dataemi").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        item->setText(2, v("Codconta").toString().trimmed());
        item->setText(3, v("Coddoc").toString().trimmed());
        item->setText(4, v("Numdoc").toString().trimmed());
        item->setText(5, MoedaDoCheque(v("Valor").toDouble()));
        item->setText(6, v("Favorecido").toString().trimmed());
        item->setText(7, agrupamento > 0 ? QString::number(agrupamento) : QString());
        item->setText(8, agrupamento > 0 ? QString() : QString::number(v("Numlan").toInt()));
        item->setData(0, Qt::UserRole, agrupamento);
        item->setData(0, Qt::UserRole + 1, v("Numlan").toInt());
        ++linhasAchadas;
    }
    lblSituacao->setText(linhasAchadas == 0 ? QStringLiteral("Nenhum documento foi encontrado")
                         : linhasAchadas == 1 ? QStringLiteral("Apenas um documento foi encontrado")
                                              : QStringLiteral("%1 documentos foram encontrados").arg(linhasAchadas));
}

void TMontarEstorno::EstornarSelecionados()
{
    std::vector<TChequeEmitido> cheques;
    for (int i = 0; i < lstDocs->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = lstDocs->topLevelItem(i); item->isSelected())
            cheques.push_back({item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toInt()});
    if (cheques.empty())
        return;
    int operador = 0;
    {
        db::Dataset o;
        o.setConnection(&ModuloDados->EmpresaAdm);
        o.setSql(QStringLiteral("select NUMERO from OPERADOR where NOME = :NOME"));
        o.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
        o.open();
        operador = o.isEmpty() ? 0 : o.field(0).value().toInt();
    }
    const int estornados = EstornarEmissoesDeCheque(
        ModuloDados->Empresa, cheques,
        [this](const TChequeEmitido &cheque, int restantes) {
            TConfirmaEstorno confirma(this, restantes, cheque);
            ui::runModal(&confirma);
            return confirma.Resposta;
        },
        operador, ModuloDados->ObterDataServidor());
    Pesquisar();
    lblSituacao->setText(QStringLiteral("%1 cheque(s) estornado(s)").arg(estornados));
}

TConfirmaEstorno::TConfirmaEstorno(QWidget *dono, int maisDocumentos, const TChequeEmitido &cheque) : QDialog(dono)
{
    setObjectName(QStringLiteral("ConfirmaEstorno"));
    setWindowTitle(QStringLiteral("Confirmação de estorno"));
    auto *layout = new QVBoxLayout(this);
    lblPergunta = new QLabel(this);
    lblPergunta->setObjectName(QStringLiteral("lblPergunta"));
    lblPergunta->setWordWrap(true);
    layout->addWidget(lblPergunta);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    using R = TRespostaDoCheque;
    const std::pair<const char *, R> opcoes[] = {{"&Sim", R::Sim}, {"&Não", R::Nao}, {"&Cancelar", R::Cancelar},
                                                 {"S&im para todos", R::SimParaTodos}, {"N&ão para todos", R::NaoParaTodos}};
    for (const auto &[texto, resposta] : opcoes) {
        if (maisDocumentos <= 0 && (resposta == R::SimParaTodos || resposta == R::NaoParaTodos))
            continue;
        auto *botao = new QPushButton(QString::fromUtf8(texto), this);
        botoes->addWidget(botao);
        connect(botao, &QPushButton::clicked, this, [this, resposta = resposta] {
            Resposta = resposta;
            ui::setModalResult(this, QDialog::Accepted);
            accept();
        });
    }
    layout->addLayout(botoes);

    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    const bool agrupado = cheque.Agrupamento > 0;
    d.setSql(agrupado ? QStringLiteral("select min(Numdoc) as Numdoc, min(Historico) as Historico, sum(Valor) as Valor from Diario where Numchq = :N")
                      : QStringLiteral("select Numdoc, Historico, Valor from Diario where Numlan = :N"));
    d.paramByName(QStringLiteral("N")).setValue(agrupado ? cheque.Agrupamento : cheque.Lancamento);
    d.open();
    const auto v = [&](const char *c) { return d.isEmpty() ? QVariant() : d.fieldByName(QString::fromLatin1(c)).value(); };
    lblPergunta->setText(QStringLiteral("Você está estornando a emissão do cheque nº %1 no valor de R$ %2 vinculado ao %3 com histórico %4. Se este nº "
                                        "de cheque não vai mais ser usado, você deve também cancelá-lo clicando o botão \"Não\" abaixo. Você vai usar "
                                        "este nº de cheque novamente ?")
                             .arg(v("Numdoc").toString().trimmed(), MoedaDoCheque(v("Valor").toDouble()),
                                  agrupado ? QStringLiteral("agrupamento nº %1").arg(cheque.Agrupamento) : QStringLiteral("lançamento nº %1").arg(cheque.Lancamento),
                                  agrupado ? v("Historico").toString().trimmed() + QStringLiteral(" e outros") : v("Historico").toString()));
}

void AbrirMontarEstorno(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TMontarEstorno(ui::mainWindow(), std::move(solicitante)));
}
