// Saved views: configured in the lookup's dialog, kept in TbViews and run in place of the
// lookup's own statement; a view that is not exactly one SELECT never runs.
#include "FixtureFornecedores.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/consulta/EdicaoViews.h"
#include "platform/db/Param.h"
#include "platform/ui/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class Views : public Fornecedores {
protected:
    void SetUp() override
    {
        Fornecedores::SetUp();
        antes = DefinirViewsDaConsulta({});
        RegistrarViewsDaConsulta();
    }
    void TearDown() override
    {
        DefinirViewsDaConsulta(antes);
        Fornecedores::TearDown();
    }
    static void gravarView(const QString &nome, const QString &sql)
    {
        db::Params p;
        p.add(db::Param(QStringLiteral("N"), db::FieldType::String, db::ParamDirection::Input)).setValue(nome);
        p.add(db::Param(QStringLiteral("C"), db::FieldType::String, db::ParamDirection::Input)).setValue(sql);
        ModuloDados->Empresa.execute(QStringLiteral("insert into TbViews(Nome, Comando) values (:N, :C)"), p);
    }
    static QString info(const TConsultaTabela &j, const QString &nome)
    {
        for (const QString &l : j.Info)
            if (l.startsWith(nome + u'='))
                return l.mid(nome.size() + 1);
        return {};
    }
    static void digitar(QWidget *w, const QString &texto)
    {
        w->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        QTest::keyClicks(w, texto);
    }
    TViewsDaConsulta antes;
};

TEST(VerificacaoDaView, SoUmSelectPassa)
{
    struct Caso {
        const char *sql;
        bool aceito;
    };
    const Caso casos[] = {
        {"select * from Fornecedor", true},
        {"SELECT Nome FROM Fornecedor WHERE Nome = 'a; delete from x' ORDER BY 1", true},
        {"select Codigo from Fornecedor;", true},
        {"select f.Nome, (select count(*) from Fornecedor g where g.Codigo < f.Codigo) n from Fornecedor f", true},
        {"update Fornecedor set Nome = 'x'", false},
        {"delete from Fornecedor", false},
        {"delete Fornecedor where Codigo = 1", false},
        {"select 1; delete from Fornecedor", false},
        {"select 1 delete from Fornecedor", false},
        {"select * into Copia from Fornecedor", false},
        {"insert into Fornecedor(Codigo, Nome) select 9, 'x'", false},
        {"drop table Fornecedor", false},
        {"exec sp_addlogin 'intruso'", false},
        {"grant select on Fornecedor to public", false},
        {"", false},
        {"select 'sem fim", false},
    };
    for (const Caso &c : casos) {
        const QString sql = QString::fromUtf8(c.sql);
        if (c.aceito) {
            EXPECT_NO_THROW(VerificarComandoDaView(sql)) << c.sql;
        } else {
            try {
                VerificarComandoDaView(sql);
                ADD_FAILURE() << "accepted: " << c.sql;
            } catch (const EErro &e) {
                EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("O comando de uma consulta salva deve ser um único comando SELECT")))
                    << e.Mensagem().toStdString();
            }
        }
    }
}

TEST_F(Views, ConfigurarGravaAViewEALookupARodaNaHora)
{
    TConsultaTabela j(nullptr, true, comando, QStringLiteral("Fornecedores"));
    ASSERT_EQ(codigos(*j.ptrPesquisa).size(), 6);
    QStringList legendas;
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoViews *>(w);
        if (!d)
            return int(ui::ModalResult::Ok);
        legendas << d->windowTitle();
        EXPECT_FALSE(d->edtCampoBuscado->isVisibleTo(d));
        EXPECT_FALSE(d->btnAplicar->isEnabled());
        EXPECT_EQ(d->edtNome->text(), QString());
        digitar(d->edtNome, QStringLiteral("Recentes"));
        digitar(d->memComando, QStringLiteral("select Codigo, Nome from Fornecedor where Codigo > 4 order by Nome"));
        d->edtTitulo->setText(QStringLiteral("Fornecedores recentes"));
        d->edtOrdemInicial->setText(QStringLiteral("Nome"));
        EXPECT_TRUE(d->btnAplicar->isEnabled());
        d->btnOK->click();
        return ui::modalResult(d);
    });
    j.btnConfigurar->click();
    EXPECT_EQ(legendas, QStringList{"Configuração de consulta"});
    EXPECT_EQ(consultar(QStringLiteral("select Comando from TbViews where Nome = 'Recentes'")),
              QStringList{"select Codigo, Nome from Fornecedor where Codigo > 4 order by Nome"})
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(info(j, "View"), QStringLiteral("Recentes"));
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Fornecedores recentes"));
    EXPECT_EQ(codigos(*j.ptrPesquisa), (QStringList{"6", "5"})) << j.ptrPesquisa->sqlText().toStdString();

    // The settings were stored: the next opening of the same lookup runs the view.
    TConsultaTabela outra(nullptr, true, comando, QStringLiteral("Fornecedores"));
    EXPECT_EQ(info(outra, "View"), QStringLiteral("Recentes"));
    EXPECT_EQ(codigos(*outra.ptrPesquisa), (QStringList{"6", "5"}));
    // Another lookup keeps its own settings.
    TConsultaTabela terceira(nullptr, true, comando, QStringLiteral("Outros fornecedores"));
    EXPECT_EQ(info(terceira, "View"), QString());
    EXPECT_EQ(codigos(*terceira.ptrPesquisa).size(), 6);
}

TEST_F(Views, NomeLimpoOuViewExcluidaVoltaAoComandoProprio)
{
    gravarView(QStringLiteral("Betim"), QStringLiteral("select Codigo, Nome from Fornecedor where Cidade = 'Betim'"));
    for (const bool excluir : {false, true}) {
        const QString titulo = excluir ? QStringLiteral("Excluir view") : QStringLiteral("Limpar view");
        TConsultaTabela j(nullptr, false, comando, titulo);
        j.Info = QStringList{QStringLiteral("View=Betim")};
        j.Inicializar();
        ASSERT_EQ(codigos(*j.ptrPesquisa), QStringList{"3"}) << presenter.texts().join(u'\n').toStdString();
        presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
        ui::ScopedModalRunner corredor([&](QWidget *w) {
            auto *d = qobject_cast<TEdicaoViews *>(w);
            if (!d)
                return int(ui::ModalResult::Ok);
            EXPECT_EQ(d->edtNome->text(), QStringLiteral("Betim"));
            EXPECT_EQ(d->memComando->toPlainText(), QStringLiteral("select Codigo, Nome from Fornecedor where Cidade = 'Betim'"));
            d->edtTitulo->setText(QStringLiteral("Todos"));
            if (excluir) {
                d->btnExcluir->click();
                EXPECT_TRUE(d->ViewAlterada);
            } else {
                d->edtNome->setFocus();
                d->edtNome->selectAll();
                QTest::keyClick(d->edtNome, Qt::Key_Delete);
                EXPECT_TRUE(d->btnAplicar->isEnabled());
            }
            d->btnOK->click();
            return ui::modalResult(d);
        });
        j.btnConfigurar->click();
        presenter.responder = nullptr;
        EXPECT_EQ(info(j, "View"), QString());
        EXPECT_EQ(info(j, "TituloDaView"), QStringLiteral("Todos"));
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Todos"));
        EXPECT_EQ(codigos(*j.ptrPesquisa).size(), 6) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(consultar(QStringLiteral("select count(*) from TbViews")), QStringList{excluir ? "0" : "1"});
    }
}

TEST_F(Views, ViewQueNaoESelectNaoRodaEOLookupUsaOProprio)
{
    const QStringList ruins{
        QStringLiteral("delete from Fornecedor"),
        QStringLiteral("update Fornecedor set Nome = 'invadido'"),
        QStringLiteral("select Codigo from Fornecedor; delete from Fornecedor"),
        QStringLiteral("select * into Copia from Fornecedor"),
    };
    for (int i = 0; i < ruins.size(); ++i) {
        const QString nome = QStringLiteral("Ruim%1").arg(i);
        gravarView(nome, ruins[i]);
        presenter.shown.clear();
        TConsultaTabela j(nullptr, false, comando, QStringLiteral("Recusa %1").arg(i));
        j.Info = QStringList{QStringLiteral("View=") + nome};
        j.Inicializar();
        ASSERT_EQ(presenter.texts().size(), 1) << ruins[i].toStdString();
        EXPECT_TRUE(presenter.texts().front().contains(QStringLiteral("não foi executada")))
            << presenter.texts().front().toStdString();
        EXPECT_EQ(codigos(*j.ptrPesquisa).size(), 6);
    }
    EXPECT_EQ(consultar(QStringLiteral("select count(*) from Fornecedor where Nome <> 'invadido'")), QStringList{"6"});
    EXPECT_EQ(consultar(QStringLiteral("select count(*) from sysobjects where name = 'Copia'")), QStringList{"0"});

    // A designed lookup has no statement of its own to fall back to: it refuses to open.
    TConsultaTabela projetada(nullptr, false);
    projetada.tblBase.setSql(comando);
    projetada.ptrPesquisa = &projetada.tblBase;
    projetada.Info = QStringList{QStringLiteral("View=Ruim0")};
    EXPECT_THROW(projetada.Inicializar(), EErro);
    // Nor a view that does not exist.
    projetada.Info = QStringList{QStringLiteral("View=Nenhuma")};
    try {
        projetada.Inicializar();
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Registro com o código 'Nenhuma' não foi encontrado na tabela de configuração "
                                               "de consulta, será executada uma consulta padrão"));
    }
}

TEST_F(Views, ODialogoNaoGravaViewQueAltereDados)
{
    TConsultaTabela j(nullptr, true, comando, QStringLiteral("Gravar ruim"));
    bool fechou = true;
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoViews *>(w);
        if (!d)
            return int(ui::ModalResult::Ok);
        digitar(d->edtNome, QStringLiteral("Apagar"));
        digitar(d->memComando, QStringLiteral("delete from Fornecedor"));
        d->btnOK->click();
        fechou = ui::modalResult(d) != 0;
        d->btnCancelar->click();
        return ui::modalResult(d);
    });
    j.btnConfigurar->click();
    EXPECT_FALSE(fechou) << "the dialog stays open on a refused save";
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("único comando SELECT")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(consultar(QStringLiteral("select count(*) from TbViews")), QStringList{"0"});
    EXPECT_EQ(info(j, "View"), QString());
    EXPECT_EQ(codigos(*j.ptrPesquisa).size(), 6);
}

}
